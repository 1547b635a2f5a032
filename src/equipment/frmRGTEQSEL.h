#pragma once
// "Select a Range of Equipment Items": the first and the last item of a range of EQUIPMENT in
// equipment-number order. Shown modally; it always starts from the whole table, whatever the
// opener passed. The opener reads strBeginBookmark and strEndBookmark afterwards: " " in both after
// Cancel or a close by the frame. Select refuses a last number that sorts before the first by
// character code.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class frmRGTEQSEL : public rt::ui::Form {
    Q_OBJECT
public:
    frmRGTEQSEL();

    QString strDATAPATH;
    QString strBeginBookmark = QStringLiteral(" ");
    QString strEndBookmark = QStringLiteral(" ");

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    // The search over the equipment numbers; a chosen item goes into `bookmark` and the labels.
    void choose(QString& bookmark, rt::ui::Label* number, rt::ui::Label* name);
    void show(const QString& bookmark, rt::ui::Label* number, rt::ui::Label* name);
    void cmdSelect_Click();

    rt::ui::Label* lblBEQNO;
    rt::ui::Label* lblBRNAME;
    rt::ui::Label* lblEEQNO;
    rt::ui::Label* lblERNAME;
    rt::ui::CommandButton* cmdFirst;
    rt::ui::CommandButton* cmdLast;
    rt::ui::CommandButton* cmdSame;
    rt::ui::CommandButton* cmdSelect;
    rt::ui::CommandButton* cmdCancel;

    rt::db::Workspace wksCVLRGT;
    rt::db::Recordset rsEQUIPMENT;
    bool bolLoaded = false;
};
