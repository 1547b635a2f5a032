#pragma once
// The repair-order type field of the repair-order lists and reports: a code box of at most three
// characters (txtROTYPE) with its lookup button ("=", cmdROTYPESearch) and the accepted type's
// name (lblROTNAME). The code is upper-cased and sought "=" in ROTYPES (index ROTYPE) when the
// field is left; "?" or "/" typed first, or the button, opens the type lookup, whose choice is
// checked at once and whose Cancel puts back the text the field had when it got the focus. A blank
// code ("Target Repair Order Type is Blank.") or one not found ("Cannot Find Repair Order Type: "
// and the code), each titled "Cannot Continue", leaves no type accepted (tag 0).

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

namespace rt::ui {
class Form;
}

class RepairTypeField : public QObject {
    Q_OBJECT
public:
    // Takes the three controls the window built (the box of three characters). `dataPath` gives
    // the job-site folder of the lookup; `ready` says whether the window has loaded (lookups are
    // honoured only then).
    RepairTypeField(rt::ui::Form& form, rt::ui::TextBox* box, rt::ui::CommandButton* button, rt::ui::Label* name,
                    std::function<QString()> dataPath, std::function<bool()> ready);

    // The type table the field seeks in (opened by the window; closed with it).
    void setTable(const rt::db::Recordset& rotypes) { rsROTYPES = rotypes; }
    void closeTable() { rsROTYPES = rt::db::Recordset(); }
    // A blank code also puts the focus back in the field (else it stays where it went).
    void setBlankRefocuses(bool on) { blankRefocuses_ = on; }

    // The focus entered the field: its text is remembered and selected.
    void entered();
    // The field was left (not while its text asks for the lookup).
    void CheckROTYPE();
    void SearchROTYPE();

    std::int32_t tag() const { return lngROTTAG; }
    QString code() const { return strROTYPE; }
    rt::ui::TextBox* box() const { return txtROTYPE; }
    rt::ui::CommandButton* button() const { return cmdROTYPESearch; }

private:
    void refuse(const QString& text, bool refocus);

    rt::ui::TextBox* txtROTYPE = nullptr;
    rt::ui::CommandButton* cmdROTYPESearch = nullptr;
    rt::ui::Label* lblROTNAME = nullptr;
    rt::db::Recordset rsROTYPES;
    std::function<QString()> dataPath_;
    std::function<bool()> ready_;
    QString strEntryText;
    QString strROTYPE;
    std::int32_t lngROTTAG = 0;
    bool bolSearching = false;
    bool blankRefocuses_ = true;
};
