#pragma once
// The part of a numbered document's header (the rental agreement's, frmRGTRA02, and the repair
// order's, frmRGTRO02) that both share beyond their customer, company and job boxes
// (CustomerJobFields): the number shown and drawn, the first save that takes it, the header staying
// on the document it added, and what the user's settings remember of the header. The header keeps
// its RecordWindow, builds its boxes and configures one of these; its record window's hooks call
// addTogether, writeRecord and saved from theirs.
//
// Contract:
// - startLoad(adding) shows the "Last # Entered" labels only while adding; showNextNumber() shows
//   the number the counter would give now (peekDocNumber) in the number label, reserving nothing.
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

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <functional>

namespace rt::ui {
class Form;
}

namespace rt::kinds {

class CustomerJobFields;
class RecordWindow;

class DocumentHeader {
public:
    struct Setup {
        DocCounter counter = DocCounter::Agreement;
        QString tagField;      // "RGTRATAG": the tag counter of RGTTAGS and the row's field
        QString numberField;   // "RGTRANO"
        QString statusField;   // "RASTATUS"
        QString handler;       // names a failure to remember the settings ("cmdUpdate_Click()")
        bool rememberAfterEdit = false;
    };
    struct Controls {
        rt::ui::Label* number = nullptr;
        rt::ui::Label* status = nullptr;   // set to "Open" after the add; none: left
        QList<QWidget*> lastEntered;      // the "Last # Entered" caption and number
        rt::ui::ComboBox* writtenBy = nullptr;
        // Further boxes the settings remember by name ("EQUIPMENTYARD").
        QList<QPair<QString, rt::ui::TextBox*>> remembered;
    };
    // The header's own: its "CVLRGT.mdb", its recordsets, its job site and the opener's places.
    struct Places {
        const rt::db::Database* database = nullptr;
        rt::db::Recordset* rows = nullptr;
        rt::db::Recordset* settings = nullptr;
        const QString* dataPath = nullptr;
        const std::int32_t* dbTag = nullptr;
        QString* mode = nullptr;       // the opener's mode letter
        QString* bookmark = nullptr;   // out: the added row's
        std::int32_t* tag = nullptr;   // out: the added document's
    };

    DocumentHeader(rt::ui::Form& window, RecordWindow& record, CustomerJobFields& customerJob);

    void configure(Setup setup, Controls controls, Places places);

    void startLoad(bool adding);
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

}  // namespace rt::kinds
