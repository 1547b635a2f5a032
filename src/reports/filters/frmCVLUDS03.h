#pragma once
// "Print Super Costcode Filter Codes": one chosen printout of the cost-code filters of a company and
// job, as the filter register hands them over: the list of the filters, or the outline of the
// filter under the register's bar (its tree as indented boxes joined by connector lines; a line cut
// by a page break goes on under the repeated heading). Reads only. Closing the window by its frame
// during a run stops the run and keeps the window, with its tables, open on the stopped document:
// it never goes away under the run.

#include "print/reportform.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <array>
#include <cstdint>

class frmCVLUDS03 : public ReportForm {
    Q_OBJECT
public:
    explicit frmCVLUDS03(QWidget* parent = nullptr);

    // Set by the opener before the window is shown.
    QString strDATAPATH;
    QString strMODULEID;
    QString strUDSBookmark = QStringLiteral(" ");   // the filter to outline, " " when none
    std::int16_t intCONO = 0;
    QString strCONO;
    QString strCONAME;
    QString strJOBNO;
    QString strJOBNAME;
    QString strCCNAMEA, strCCNAMEB, strCCNAMEC;

protected:
    void Report_Load() override;
    void Report_Unload() override;
    void Report_Run() override;
    void Report_AfterResize() override;

private:
    void cmdPrint_Click(bool outline);
    void hideChoices();
    void PrintFilterList();
    void PrintFilterOutline();
    void PrintTitleBlock(const QString& title);
    void PrintOutlineHeading();
    // The rows of `level` (1 to 3) under `owner`, each box followed by its children.
    void PrintLevelRows(int level, std::int32_t owner);
    void DrawLevelBox(int level, bool first, const QString& text);
    QString FindLevelCodeText(int level);

    rt::ui::CommandButton* cmdPrintList;
    rt::ui::CommandButton* cmdPrintStructure;

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsUDSLIST;
    std::array<rt::db::Recordset, 3> rsLevel;
    std::array<rt::db::Recordset, 3> rsCC;
    bool bolLoaded = false;
    bool bolOutline = false;
    bool bolPageStarted = false;
    bool bolHeadingDue = true;
    QString strModuleTitle;
    QString strUDSCODE, strUDSNAME;
    std::array<QString, 3> strCCGL;
    std::array<QString, 3> strLevelLabel;
    int y_ = 0;
    std::array<int, 3> firstMark_{};
    std::array<int, 3> lastMark_{};
};
