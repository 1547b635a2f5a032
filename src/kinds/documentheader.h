#pragma once
// The part of a numbered document's header (the rental agreement's, frmRGTRA02, and the repair
// order's, frmRGTRO02) that both share beyond their customer, company and job boxes
// (CustomerJobFields): the number shown and drawn, the first save that takes it, the header staying
// on the document it added, and what the user's settings remember of the header. The header keeps
// its RecordWindow, builds its boxes and configures one of these; its record window's hooks call
// addTogether, writeRecord and saved from theirs.
//
// Contract:
// - The load (the window's Form_Load) runs, in this order: openDatabases(further) opens the
//   header's databases (DocumentDatabases; `further` opens the window's own further tables of
//   "CVLRGT.mdb" right after the header's); startLoad() hands the opener's mode letter to the
//   record window, shows the "Last # Entered" labels only while adding, fills Written By with the
//   shop employees and reads the job number's size and type (a site without them throws
//   "Database File: CVLSYS.mdb is Missing or Invalid."), and answers whether the window adds;
//   arrange(order, hidden, after) sets the record window on the documents' table with Cancel as
//   its exit button and the looks per mode of `Setup::caption` on Update and Cancel, and the tab
//   order: where changes are allowed `order`, Cancel, `after`; in Delete and View the buttons
//   `hidden` are hidden and Cancel comes first, and in Delete the Update button reads "&Delete"
//   at Cancel's width, its right edge where it stood. Each throws rt::db::Error.
// - closeDatabases(opened) at the unload lets go of the recordsets and, once the load opened
//   them, closes the databases.
// - showNextNumber() shows the number the counter would give now (peekDocNumber) in the number
//   label, reserving nothing.
// - addTogether(writes) is the record window's hook of that name: the number, the tag and the
//   row are one transaction (saveNewDocument, the number compared with the one shown); false when
//   nothing was stored (the boxes said why). writeRecord(rs, adding) writes, adding, the tag, the
//   number and the status "Open" that the save drew.
// - saved(adding) after the commit: adding, the header stays on the document it added (the
//   bookmark and the tag handed back through the opener's places, the number shown, the mode
//   letter "E", the caption switched to Edit's of the record window's looks, the "Last # Entered" labels hidden, the status label
//   "Open"), and the record window edits that row from then on (editAdded). Then the user's
//   settings remember Written By, the company and the job (and the header's own further boxes);
//   after an Edit only when `rememberAfterEdit`. A failure there is told with the header's
//   handler in the processing-error box; the document stays stored.
// - remembered() reads what the settings remember, for an add's first values.

#include "kinds/docnumber.h"

#include "core/refusal.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace rt::ui {
class Form;
}

namespace rt::kinds {

// The refusal of `action` ("Delete") on a document that is on an invoice, as the document lists
// give it ("Item is Invoiced").
rt::core::Refusal invoicedDocumentRefusal(const QString& action);

class CustomerJobFields;
class RecordWindow;

// A header's databases: the job site's "CVLRGT.mdb" with the documents' table, the customers and
// the shop employees, and its "MAIN.mdb" with the companies and jobs, both in the workspace the
// document is saved in (the checks judged inside the save read them under its transaction), and
// the user's "CVLUSER.mdb" with the settings in a workspace of its own. The window holds them; its
// header opens and closes them.
struct DocumentDatabases {
    rt::db::Workspace wksCVLRGT;
    rt::db::Database dbCVLRGT;
    rt::db::Recordset rsDocuments;   // "RGTRALIST", "RGTROLIST"
    rt::db::Recordset rsCUSTOMERS;
    rt::db::Recordset rsSHOPEMP;
    rt::db::Database dbMAIN;   // in wksCVLRGT
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsJOBLIST;
    rt::db::Workspace wksUSER;
    rt::db::Database dbUSER;
    rt::db::Recordset rsRGTSETTINGS;
};

class DocumentHeader {
public:
    struct Setup {
        DocCounter counter = DocCounter::Agreement;
        QString caption;         // "Rental Agreement": the looks per mode (modeLooks)
        QString documentTable;   // "RGTRALIST"
        // The files as the window names them (a missing one's message shows the name).
        QString cvlrgtFile = QStringLiteral("CVLRGT.mdb");
        QString mainFile = QStringLiteral("MAIN.mdb");
        QString tagField;       // "RGTRATAG": the tag counter of RGTTAGS and the row's field
        QString numberField;    // "RGTRANO"
        QString statusField;    // "RASTATUS"
        QString invoiceField;   // "RGTRAITAG": the invoice the document is on (0: none)
        QString handler;        // names a failure to remember the settings ("cmdUpdate_Click()")
        bool rememberAfterEdit = false;
    };
    struct Controls {
        rt::ui::Label* number = nullptr;
        rt::ui::Label* status = nullptr;   // set to "Open" after the add; none: left
        QList<QWidget*> lastEntered;       // the "Last # Entered" caption and number
        rt::ui::ComboBox* writtenBy = nullptr;
        // Further boxes the settings remember by name ("EQUIPMENTYARD").
        QList<QPair<QString, rt::ui::TextBox*>> remembered;
        rt::ui::CommandButton* update = nullptr;   // "&Update and Exit"
        rt::ui::CommandButton* cancel = nullptr;
    };
    // The header's own: its databases, its job site and user folder, and the opener's places.
    struct Places {
        DocumentDatabases* databases = nullptr;
        const QString* dataPath = nullptr;
        const QString* userPath = nullptr;
        const std::int32_t* dbTag = nullptr;
        QString* mode = nullptr;       // the opener's mode letter
        QString* bookmark = nullptr;   // out: the added row's
        std::int32_t* tag = nullptr;   // out: the added document's
    };

    DocumentHeader(rt::ui::Form& window, RecordWindow& record, CustomerJobFields& customerJob);

    void configure(Setup setup, Controls controls, Places places);

    void openDatabases(const std::function<void(rt::db::Database& cvlrgt)>& further = {});
    bool startLoad();
    void arrange(QList<QWidget*> order, std::initializer_list<QWidget*> hidden, const QList<QWidget*>& after = {});
    void closeDatabases(bool opened);
    void showNextNumber();
    bool addTogether(const std::function<void()>& writes);
    void writeRecord(rt::db::Recordset& rs, bool adding) const;
    void saved(bool adding);

    struct Remembered {
        std::int16_t company = 0;
        QString job;
        QString writtenBy;
    };
    Remembered remembered() const;

    // Inside a delete's transaction, rs on the document as compared: a document put on an invoice
    // since its list let the delete go on (another user's, while the question was up) is refused
    // in the list's words.
    std::optional<rt::core::Refusal> invoicedRefusal(rt::db::Recordset& rs) const;

    const NewDocument& added() const { return added_; }

private:
    rt::ui::Form& window_;
    RecordWindow& record_;
    CustomerJobFields& customerJob_;
    Setup setup_;
    Controls controls_;
    Places places_;
    NewDocument added_;   // what the first save was given
};

}   // namespace rt::kinds
