#pragma once
// The line window of an order's material line (a repair order's part, a work order's material):
// what both kinds share. The window is opened for Add ("A"), Edit ("E"), Delete ("D") or View
// ("V"); its boxes are checked as they are left, a failure recorded as the pending field error
// that shows when the next box is entered, and again in a fixed order by the save, which refuses
// while the error list holds messages. The amount follows from quantity, unit price and unit
// factor (factorAmount, rounded to cents); the three cost codes are those of the order's job.
//
// A window derives from it with the hooks of its record window (record_: the line's load, checks,
// save and delete), builds its boxes with the builders (the shared rows among its own), registers
// its own checks, calls wireLineWindow(), and opens its tables in its load with openLineTables(),
// readJobAndSettings() and SetUpMode().
//
// Contract:
// - In modes "D" and "V" entering a box is the record window's refusal (the focus goes to Cancel);
//   the "=" lookups are hidden and nothing can be saved. The save's checks file their messages in
//   the error list, and the record window refuses the save while it holds one (the first failing
//   field takes the focus, the quantity when the field has no box).
// - Cancel clears the shown errors and unloads without saving.
// - openLineTables() throws rt::db::Error; releaseLineTables() gives back what it opened.

#include "kinds/recordwindow.h"

#include "core/pendingerror.h"
#include "core/recordbinding.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace rt::ui {
class bwErrorBox;
class FieldChecks;
}   // namespace rt::ui

class MaterialLineWindow : public rt::ui::Form {
    Q_OBJECT
public:
    ~MaterialLineWindow() override;

    QString strDATAPATH, strUSERPATH, strUSERNAME, strMODULEID;
    QString strUpdateMode = QStringLiteral("V");
    QString strJobBookmark = QStringLiteral(" ");
    std::int16_t intWINTAG = 0;
    std::int32_t lngDBTAG = 0, lngUSERTAG = 0, lngSESSION = 0;
    std::int32_t lngMAINHeight = 0, lngMAINWidth = 0;

protected:
    // The field numbers of the unit factor, the first cost code (the others follow) and the date.
    struct Fields {
        int unitFact;
        int costCodeA;
        int date;
    };
    MaterialLineWindow(const QString& name, const Fields& fields, rt::kinds::RecordWindow::Hooks hooks);

    // ---- building (constructor)
    rt::ui::Label* captionLabel(const QString& name, const rt::ui::Tw& at, const QString& text);
    rt::ui::Label* valueLabel(const QString& name, const rt::ui::Tw& at);
    // A captioned box at `y`, then `y` on to the next row.
    rt::ui::TextBox* fieldRow(const QString& name, const QString& caption, int width, int maxLength, int& y);
    // The description box (several lines), the amount label beside the row before `y`, the three
    // cost-code rows with their "=" buttons and descriptions.
    void descriptionRow(int& y);
    void amountLabel(int y);
    void costCodeRows(int& y);
    // The error list and the buttons "&Update and Exit", Cancel and `stayCaption` in a row at `top`.
    void commandRow(const rt::ui::Tw& errors, int top, int left, const QString& stayCaption);
    rt::ui::CommandButton* searchButton(const QString& name, rt::ui::TextBox* box);
    // A checked box: the pending error shown first, then `check`.
    void checkedField(QWidget* box, int number, std::function<void()> check);
    // After the window's own boxes and checks: the shared checks, lookups, keys and buttons. The
    // boxes of `upperCase` take capitals when the site says so.
    void wireLineWindow(std::initializer_list<rt::ui::TextBox*> upperCase);

    // ---- hooks
    virtual QWidget* fieldControl(int number) const = 0;
    // The save of the update buttons (the delete in mode "D").
    virtual void SaveLine() = 0;
    // After a save: true keeps the window open (the save was refused or failed). A refusal inside
    // the write, a save's or a delete's, keeps it open whatever this says (the update buttons).
    virtual bool SaveRefused() const;

    // ---- load and unload
    // Opens the line table with "MAIN.mdb" (JOBLIST and the cost-code lists) and "CVLBNW.mdb"
    // (INVENTORY) in the line's workspace, whose save transaction so covers what its checks read
    // there, and "CVLSYS.mdb" (SYSSETTINGS) and the user's "CVLUSER.mdb" (RGTSETTINGS) each in a
    // workspace of its own.
    void openLineTables(const QString& lineTable);
    void releaseLineTables();
    // The job of strJobBookmark (none for a blank one) with its group captions, and the site's
    // whole-quantity and capitals settings.
    void readJobAndSettings();
    // The mode (the opener's letter), the caption, buttons and lookups of it; `caption` goes before
    // the mode's words.
    void SetUpMode(const QString& caption, std::initializer_list<QWidget*> lookups);
    // Each non-blank cost code formatted to its group, with its description or 30 "?".
    void showCostCodes();
    // The description of `code` in group `g`'s list of the job, nothing when it is not there.
    std::optional<QString> costCodeDescription(int g, const QString& code);
    QString formattedCostCode(int g) const;
    // The cost-code check's words for `code` of group `g` not found in the job's list.
    QString missingCostCode(int g, const QString& code) const;
    // Inside the save: the cost codes the checks found still stand as the line lands (a blank one
    // was judged by its check), else the code check's refusal, its box focused.
    std::optional<rt::core::Refusal> costCodesHold();
    // ---- the binding both kinds of line share
    // The label of the caption `name` as it reads when the load is complete.
    RecordBinding::Label captionLabel(const char* name) const;
    // The unit factor, the three cost codes (named as their captions read: they follow the job)
    // and the date, which stores `date`.
    void bindFactorCodesAndDate(RecordBinding& fields, const std::function<rt::db::Value()>& date);
    // What follows from the boxes: the amount (written with every save as `amount` gives it, or by
    // the window itself when empty), the short description and the date's key.
    void declareFollowers(RecordBinding& fields, const std::function<rt::db::Value()>& amount);

    // ---- the shared checks
    bool EnterField(QWidget* box);
    void CheckUNITFACT();
    void CalcAmount();
    void SearchCOSTCODE(int g);
    // Runs the save's checks in order, each followed by the pending error. True when the error list
    // holds a message (the record window's update refuses the save on it).
    bool runChecks(std::initializer_list<std::function<void()>> checks);
    void clearError(QWidget* box, int field);
    // A number box (quantity, prices, markup): false, with "Invalid Number: " and the text filed
    // as the pending error of `field`, when its text is no number ("x2"); commas group thousands.
    bool CheckNumberField(rt::ui::TextBox* box, int field);
    void cmdCancel_Click();
    // A stored number as its box shows it: in `pattern` when that shows it exactly (`decimals`
    // places), else with every digit it has, so that saving the box unchanged keeps the number.
    static QString storedNumber(double v, const QString& pattern, int decimals);
    // A price (wholesale or unit) as its box shows it: the line windows take a price as a Single,
    // so a stored price shows in "#########.000" whenever that gives the same Single (a price
    // filled from a purchase order, 44.95 + 15.73, is held as 60.6800007629 and shows 60.680); a
    // price of more decimals than that shows every digit, as storedNumber does.
    static QString shownPrice(double v);

    Fields fields_;
    rt::kinds::RecordWindow record_;
    rt::ui::TextBox *txtQTY = nullptr, *txtUNITPRICE = nullptr, *txtUNITFACT = nullptr, *txtCOSTCODE[3] = {},
                    *txtFDATE = nullptr;
    rt::ui::MemoBox* txtDESC = nullptr;
    rt::ui::Label *lblDAmount = nullptr, *lblCC[3] = {}, *lblDESC[3] = {};
    rt::ui::CommandButton *cmdUpdateExit = nullptr, *cmdCancel = nullptr, *cmdUpdateStay = nullptr,
                          *cmdCCSearch[3] = {};
    rt::ui::bwErrorBox* bwErrorBox1 = nullptr;
    rt::ui::FieldChecks* checks_ = nullptr;
    std::unique_ptr<PendingFieldError> pending_;

    rt::db::Workspace wksRGT, wksSYS, wksUSER;
    rt::db::Database dbRGT, dbMAIN, dbBNW, dbSYS, dbUSER;
    rt::db::Recordset rsLines, rsJOBLIST, rsCC[3], rsINVENTORY, rsSYSSETTINGS, rsRGTSETTINGS;

    // The last save failed (an engine failure, another user's change, a refused posting): Update and
    // Exit keeps the window open with the typing.
    bool bolSaveFailed = false;
    bool bolChangesAllowed = false, bolDBOpened = false, bolLoaded = false;
    bool bolWholeQty = false, bolUpperCase = false, bolFactorInvalid = false, bolDescFirstKey = false;
    int lngNormalColor = 0;
    std::int16_t intCONO = 0;
    QString strJOBNO, strCCNAME[3], strCCTYPE[3];
    std::int16_t intCCSIZE[3] = {0, 0, 0};
    double dblAMOUNT = 0;
    // The code each cost-code box last took from its lookup, put back when the lookup is cancelled.
    QString strCCRestore[3] = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
};
