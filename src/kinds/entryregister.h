#pragma once
// A register of "CVLRGT.mdb" documents with an entry line laid over a row where a document's
// header is added or edited in place (the invoice registers, the work-order register): the grid
// builders, the job site's shared tables, the job-number form, the window tag, and the entry
// line's field checks with their error box. A register derives from it, builds its controls with
// the builders, opens the shared tables in its load, and adds its columns, checks and commands.
//
// Contract:
// - Field numbers count from 1 in column order; fieldBox(n) is the box of field n and
//   CheckField(n) its check, run as the box is left (not while the box is hidden) and again for
//   every field on Update (checkFields).
// - A failing check either files its message at once in the error box (setErrorsAtOnce) or, by
//   default, records it as the pending field error that shows when the next entry box is entered,
//   or on Update; Cancel drops a pending error as well as those shown.
// - openRegisterTables() throws rt::db::Error on failure, also error 1 "Database File: CVLSYS.mdb
//   is Missing" for a job-number width below 1; closeRegisterTables() gives back what it opened,
//   and the window tag (taken by takeWindowTag()) when there is one.
// - A register whose documents carry a number no two may share (setDocumentNumber) has every
//   save refused with its duplicate message when another document holds the number, also one that
//   another user or program saved after the entry's own check: the number's unique index refuses
//   the row, and the save counts the number again once its row holds the write lock (for a file
//   whose index predates its uniqueness). Nothing is stored then and the entry stays open.

#include "core/listwindow.h"
#include "core/pendingerror.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace rt::ui {
class bwErrorBox;
}

// Where a register's grid stands (twips): the headings, the first of `rows` rows and their pitch,
// and the place of the entry boxes at rest.
struct RegisterGrid {
    int headTop = 975;
    int rowTop = 1215;
    int rows = 16;
    int pitch = 270;
    int parkTop = 5670;
};

class EntryRegister : public ListWindow {
    Q_OBJECT
public:
    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

protected:
    EntryRegister(const QString& name, const RegisterGrid& grid = {});
    ~EntryRegister() override;

    // ---- building: headings, row cells and boxes at the grid's places
    void heading(const QString& name, int left, int width, const QString& caption, int align);
    rt::ui::ControlArray<rt::ui::Label> cells(const QString& name, int left, int width, int align);
    rt::ui::TextBox* box(const QString& name, int left, int width, int maxLength);
    // After the boxes and the error box are built: the error handling and the boxes' focus events
    // of fields 1 to `fieldCount`.
    void wireEntryBoxes(int fieldCount);
    // Field errors show in the error box as the check fails (else when the next box is entered).
    void setErrorsAtOnce(bool on) { errorsAtOnce_ = on; }

    // ---- hooks
    virtual rt::ui::TextBox* fieldBox(int field) const = 0;
    virtual bool CheckField(int field) = 0;
    // A box of the entry line takes the focus (the value it held then is the one to go back to).
    virtual void FieldEntered(int field) { (void)field; }

    // ---- the job site's shared tables (Form_Load, Form_Unload)
    void openRegisterTables();
    void takeWindowTag();
    void closeRegisterTables();

    // ---- the entry line
    void fieldFailed(int field, const QString& message);
    void fieldPassed(int field);
    void showError(int field, const QString& message);
    // A date box of the entry line: blank passes as a blank date; else normalised into `date` with
    // its sortable `key`, or fails with `invalidText` followed by the typed text (trimmed when
    // `trimTyped`).
    bool checkOptionalDate(int field, const QString& invalidText, QString& date, QString& key, bool trimTyped = false);
    // The box's date normalised into `date` with its sortable `key`; false for no valid date.
    bool takeDate(rt::ui::TextBox* box, QString& date, QString& key);
    bool busy() const;
    // A document a search dialog chose (blank: none) becomes current on the top row.
    void showFound(const QString& bookmark);

    void checkFields() override;
    void EditCommandsShown(bool editing) override;

    // ---- the document number (Form_Load): `probe` is a recordset of the list's table, in the
    // list's workspace, through which the number `field` is counted on `index`; field 1 is its box.
    void setDocumentNumber(rt::db::Recordset* probe, const QString& index, const QString& field,
                           const QString& duplicateMessage);
    // Inside the save: the document number (a register that has one) is counted again. A register
    // with checks of its own that must hold there answers its first refusal after this one's.
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;

    // ---- checks that hold inside the save (holdsInside)
    // The company `cono` and its job `jobNo`, which the boxes of fields `companyField` and
    // `jobField` named when their checks passed, are still on file (another user may have deleted
    // them since): judged where one of the boxes was typed or the document is new, in the checks'
    // words. None for a delete.
    std::optional<rt::core::Refusal> companyAndJobHold(RecordMode action, int companyField, std::int16_t cono,
                                                       int jobField, const QString& jobNo);
    // The refusal of field `field` with the check's `message`: shown in the error box as the check
    // shows it, the focus to its box.
    rt::core::Refusal fieldRefusal(int field, const QString& message);

    rt::ui::bwErrorBox* bwErrorBox1 = nullptr;
    std::unique_ptr<PendingFieldError> pending_;

    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Database dbMAIN;   // in wksCVLRGT, the save's workspace
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsJOBLIST;
    rt::db::Workspace wksUSER;
    rt::db::Database dbUSER;
    rt::db::Recordset rsRGTSETTINGS;

    std::int16_t intWINTAG = 0;
    std::int16_t intJOBNOSIZE = 8;
    QString strJOBNOTYPE = QStringLiteral("C");
    int lngNormalColor = 0;
    bool bolLoaded = false;

private:
    struct DocumentNumber {
        rt::db::Recordset* probe = nullptr;
        QString index;
        QString field;
        QString duplicateMessage;
    };
    DocumentNumber number_;
    RegisterGrid grid_;
    int fieldCount_ = 0;
    bool errorsAtOnce_ = false;
};
