#pragma once
// "Input Edit Report by Company/Job Number/Range of Equipment Items": the usage lines of one
// company, job and period ending, item by item over a range of equipment numbers (the whole table
// until the range picker narrows it), with a total per item and a report total.

#include "reports/usage/inputeditwindow.h"

class frmRGTIER2 : public InputEditWindow {
    Q_OBJECT
public:
    explicit frmRGTIER2(QWidget* parent = nullptr);

    // The range: bookmarks of its first and last EQUIPMENT rows (" " for none).
    const QString& beginBookmark() const { return strBeginBookmark; }
    const QString& endBookmark() const { return strEndBookmark; }

protected:
    void Report_Load() override;
    void Report_AfterResize() override;
    QString itemLine(std::int32_t tag, const QString& eqNo, const QString& name) const override;
    bool RunPeriod() override;

private:
    void cmdRange_Click();
    // Shows the item at `bookmark` in the two labels.
    void showItem(const QString& bookmark, rt::ui::Label* number, rt::ui::Label* name);

    rt::ui::Label* lblBEQNO = nullptr;
    rt::ui::Label* lblBRNAME = nullptr;
    rt::ui::Label* lblEEQNO = nullptr;
    rt::ui::Label* lblERNAME = nullptr;
    rt::ui::CommandButton* cmdRange = nullptr;
    QString strBeginBookmark = QStringLiteral(" ");
    QString strEndBookmark = QStringLiteral(" ");
};
