#pragma once
// The cost codes of one group (A, B or C) of a company's job, kept in CCALIST, CCBLIST or CCCLIST of
// "MAIN.mdb" on a list of 14 rows under a company/job selector. The job's definition of the group
// (name, type, size, invoicing caption) decides how codes are formatted; a job without one refuses
// every change. The remembered pair follows the module id's settings table; the materials module
// edits the G/L and material codes in the staff and craft columns.

#include "core/listwindow.h"
#include "kinds/modulesettings.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <array>
#include <cstdint>

namespace rt::ui {
class bwCoJobNumber;
class bwErrorBox;
}   // namespace rt::ui

class frmCWLCCG01 : public ListWindow {
    Q_OBJECT
public:
    frmCWLCCG01();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    QString strGroupID = QStringLiteral("A");
    std::int32_t lngDBTAG = 0;
    std::int32_t lngMAINHeight = 0;
    std::int32_t lngMAINWidth = 0;

    static constexpr int kRows = 14;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    KeyList ListRange(rt::db::Recordset& rs) override;
    bool RangeChosen() override;
    QString RangePrompt() const override;
    int RangePromptColumn() const override { return 2; }
    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    void showRow(rt::db::Recordset& rs) override;
    void checkFields() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    void PrintList() override;

private:
    enum Col { kCode,
               kDesc,
               kNonReim,
               kStaff,
               kCraft,
               kCust,
               kApprover,
               kPoRef,
               kReviewer,
               kPlant,
               kLocation,
               kCols };

    bool materials() const { return strMODULEID == QLatin1String("M"); }
    QString field(int column) const;
    // The four columns the short layout leaves out.
    static bool optional(int column) { return column >= kPoRef; }
    bool shown(int column) const { return !bolShortLayout || !optional(column); }
    void applyLayout();
    void PairChosen();
    void LoadJobPair();
    void ShowGroupNotDefined();
    bool groupRefused();
    // The code as its group stores it.
    QString storedCode(const QString& text) const;
    void CheckCOSTCODE();
    // The refusal of a code another row of the pair has (the index lets two rows share it): at the
    // box, and again inside the save (`inside`: silently, a failure thrown).
    QString duplicateCode(const QString& code, bool inside);
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    void CheckDESC();
    // Materials: a G/L code must be one of the company's.
    void CheckGLCODE();
    // Materials: the company's G/L codes to pick from; a cancelled pick puts back the box's text.
    void SearchGLCODE();
    void cmdFind_Click();
    void cmdSearch_Click();
    void showFound(const QString& bookmark);

    rt::ui::bwCoJobNumber* bwCoJobNumber1;
    std::array<rt::ui::Label*, kCols> header_{};
    std::array<rt::ui::ControlArray<rt::ui::Label>, kCols> cells_;
    std::array<rt::ui::TextBox*, kCols> box_{};
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdFind;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    std::int16_t intCONO = 0;
    QString strJOBNO = QStringLiteral(" ");
    std::int16_t intPrevCONO = 0;
    QString strPrevJOBNO = QStringLiteral(" ");
    QString strCONAME = QStringLiteral(" ");
    QString strJOBNAME = QStringLiteral(" ");
    QString strCCNAME = QStringLiteral("Cost Code A");
    QString strCCTYPE;
    int intCCSIZE = 15;
    bool bolNotDefined = false;
    bool bolShortLayout = false;
    bool bolLoaded = false;
    QString strTable;
    QString strSavedStaff;

    rt::db::Workspace wksMAIN;
    rt::db::Workspace wksUSER;
    rt::db::Database dbMAIN;
    rt::db::Database dbUSER;
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsJOBLIST;
    rt::db::Workspace wksBNW;
    rt::db::Database dbBNW;
    rt::db::Recordset rsGLCODES;
    rt::kinds::ModuleSettings settings_;
};
