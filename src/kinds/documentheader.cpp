/*
 * Carries a document window from load through save to closing: it opens the databases, sets modes,
 * buttons and tab order, and stores the document. configure comes first, then openDatabases,
 * because startLoad and the remembered settings read recordsets opened there; arrange relies on
 * the mode startLoad sets. For a new document addTogether draws the number and tag into added_,
 * writeRecord puts them in the row, and saved turns the window into an edit of that row.
 * Databases, mode, tag and bookmark are shared with the window through the pointers in places_.
 */
#include "kinds/documentheader.h"

#include "kinds/customerjobfields.h"
#include "kinds/recordwindow.h"

#include "core/cvlfunctions.h"
#include "core/qvfunctions.h"
#include "jobsite/sitesettings.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/seams.h"

using rt::db::Database;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace rt::kinds {

// Names no box for the focus, since the whole document is refused and not one field.
rt::core::Refusal invoicedDocumentRefusal(const QString& action)
{
    return {QStringLiteral("This Item is Invoiced. Cannot Allow ") + action + QStringLiteral(".\r\n") +
                QStringLiteral("(The Invoice must be Voided in Order to Proceed.)"),
            rt::ui::vbInformation, QStringLiteral("Item is Invoiced")};
}

// `rs` must stand on the document's row. An empty invoiceField switches the test off, and an
// invoice value of Null or 0 counts as not invoiced.
std::optional<rt::core::Refusal> DocumentHeader::invoicedRefusal(rt::db::Recordset& rs) const
{
    if (setup_.invoiceField.isEmpty() || qvNullCheck(rs[setup_.invoiceField]).toLong() == 0) return std::nullopt;
    return invoicedDocumentRefusal(QStringLiteral("Delete"));
}

// Keeps references, so the window, the record and the customer fields must outlive this object.
DocumentHeader::DocumentHeader(rt::ui::Form& window, RecordWindow& record, CustomerJobFields& customerJob)
    : window_(window), record_(record), customerJob_(customerJob)
{
}

// The values behind `places` are read at each use, so path, mode and tag may still change after
// this call.
void DocumentHeader::configure(Setup setup, Controls controls, Places places)
{
    setup_ = std::move(setup);
    controls_ = std::move(controls);
    places_ = places;
}

void DocumentHeader::openDatabases(const std::function<void(Database& cvlrgt)>& further)
{
    DocumentDatabases& d = *places_.databases;
    const QString& site = *places_.dataPath;
    d.wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    d.dbCVLRGT = d.wksCVLRGT.openDatabase(site + QStringLiteral("\\") + setup_.cvlrgtFile);
    d.rsDocuments = d.dbCVLRGT.openRecordset(setup_.documentTable);
    d.rsCUSTOMERS = d.dbCVLRGT.openRecordset(QStringLiteral("CUSTOMERS"));
    d.rsSHOPEMP = d.dbCVLRGT.openRecordset(QStringLiteral("SHOPEMP"));
    // Runs with the document database open and the main one not yet; an empty function is skipped.
    if (further) further(d.dbCVLRGT);
    // The companies and jobs the save's checks read are open in its workspace, whose transaction
    // so covers them: a delete of one cannot land between the check and the commit.
    d.dbMAIN = d.wksCVLRGT.openDatabase(site + QStringLiteral("\\") + setup_.mainFile);
    d.rsCOLIST = d.dbMAIN.openRecordset(QStringLiteral("COLIST"));
    d.rsJOBLIST = d.dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
    // A workspace of its own keeps the settings outside the document's transaction, so a rolled
    // back save does not undo them.
    d.wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
    d.dbUSER = d.wksUSER.openDatabase(*places_.userPath + QStringLiteral("\\CVLUSER.mdb"));
    d.rsRGTSETTINGS = d.dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
}

bool DocumentHeader::startLoad()
{
    record_.setMode(*places_.mode);
    const bool adding = record_.adding();
    // Shown only while adding; saved() hides these again once the new document is stored.
    for (QWidget* w : controls_.lastEntered) w->setVisible(adding);
    fillWrittenBy(controls_.writtenBy, places_.databases->rsSHOPEMP);
    // Size and type must be in place before customerJob_ formats a job number. A size below 1 is
    // no usable width and ends the load with an error.
    customerJob_.jobSize = cvlGetJOBNOSIZE(*places_.dataPath);
    if (customerJob_.jobSize < 1) throw Error(1, QStringLiteral("Database File: CVLSYS.mdb is Missing or Invalid."));
    customerJob_.jobType = cvlGetJOBNOTYPE(*places_.dataPath);
    return adding;
}

// Cancel's place in the tab order depends on the mode: behind the entry controls where changes are
// allowed, at the very front where they are not. `hidden` applies to the second case only.
void DocumentHeader::arrange(QList<QWidget*> order, std::initializer_list<QWidget*> hidden, const QList<QWidget*>& after)
{
    rt::ui::CommandButton* update = controls_.update;
    rt::ui::CommandButton* cancel = controls_.cancel;
    record_.setRecordset(&places_.databases->rsDocuments);
    record_.setExitButton(cancel);
    // Update keeps its own caption in Add and Edit, also once an add has turned into an edit.
    record_.setLooks(modeLooks(setup_.caption, update->caption()), update, cancel);
    record_.showLooks();
    if (record_.changesAllowed()) {
        order << cancel << after;
    } else {
        for (QWidget* w : hidden) w->setVisible(false);
        if (record_.deleting()) {
            // Update shrinks to Cancel's width and keeps its right edge. With left 400 and width
            // 120 the edge is 520; a Cancel 80 wide then gives a new left of 440.
            const int right = rt::ui::left(update) + rt::ui::width(update);
            rt::ui::move(update, right - rt::ui::width(cancel), rt::ui::top(update), rt::ui::width(cancel),
                         rt::ui::height(update));
        }
        order.prepend(cancel);
        order << after;
    }
    // Each call links one control behind the one before it, so the chain is built from the front.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void DocumentHeader::closeDatabases(bool opened)
{
    DocumentDatabases& d = *places_.databases;
    // The recordsets are let go first, because they belong to the databases closed below.
    d.rsDocuments = d.rsCUSTOMERS = d.rsSHOPEMP = d.rsCOLIST = d.rsJOBLIST = d.rsRGTSETTINGS = Recordset();
    if (!opened) return;
    // Each database is closed before the workspace it was opened in.
    d.dbUSER.close();
    d.wksUSER.close();
    d.dbMAIN.close();
    d.dbCVLRGT.close();
    d.wksCVLRGT.close();
}

// Reserves nothing. addTogether later passes this caption as the number shown: if it says 41 and
// another user takes 41 first, the save gives 42 and tells the user.
void DocumentHeader::showNextNumber()
{
    controls_.number->setCaption(peekDocNumber(*places_.dataPath, setup_.counter));
}

// Reads back what saved() stored under the same dbTag. The job number goes through
// cvlSiteJobNumber with the current site's path and is not used as stored.
DocumentHeader::Remembered DocumentHeader::remembered() const
{
    auto setting = [this](const char* field) {
        return cvlGetRGTSetting(places_.databases->rsRGTSETTINGS, *places_.dbTag, QString::fromLatin1(field));
    };
    return {std::int16_t(setting("ROCONO").toInteger()),
            cvlSiteJobNumber(*places_.dataPath, setting("ROJOBNO").toString()),
            setting("WRITTENBY").toString()};
}

// `writes` runs inside the transaction. False means the number or tag could not be drawn, the user
// has been told and nothing is stored; an error from `writes` itself reaches the caller after the
// rollback.
bool DocumentHeader::addTogether(const std::function<void()>& writes)
{
    // The number, the tag and the row are one change: a save that fails takes no number.
    const auto added = saveNewDocument(places_.databases->dbCVLRGT, setup_.counter, controls_.number->caption(),
                                       setup_.tagField,
                                       [&](const NewDocument& doc) {
                                           // Set before writes() runs, because writeRecord takes
                                           // the tag and number from added_.
                                           added_ = doc;
                                           writes();
                                       },
                                       {&places_.databases->rsDocuments});
    if (!added) return false;
    added_ = *added;
    return true;
}

// An edit keeps its stored tag, number and status. For an add, `rs` must have its new row open and
// added_ must be filled, which holds inside addTogether's `writes`.
void DocumentHeader::writeRecord(Recordset& rs, bool adding) const
{
    if (!adding) return;
    rs[setup_.tagField].setValue(Value::longValue(added_.tag));
    rs[setup_.numberField].setValue(added_.number);
    rs[setup_.statusField].setValue(QStringLiteral("Open"));
}

// Meant for after the commit: an engine error in here is shown and not thrown, so it cannot pass
// for a failed save. An edit gets only the settings part, and that only with rememberAfterEdit.
void DocumentHeader::saved(bool adding)
{
    if (!adding && !setup_.rememberAfterEdit) return;
    try {
        if (adding) {
            *places_.bookmark = places_.databases->rsDocuments.lastModified();
            *places_.tag = added_.tag;
            // The number drawn can differ from the one peeked at during the load.
            controls_.number->setCaption(added_.number);
            // The window stays on the document it saved, which a further Update edits.
            *places_.mode = QStringLiteral("E");
            // The mode changes before the looks are drawn from it.
            record_.setMode(RecordMode::Edit);
            record_.showLooks();
            for (QWidget* w : controls_.lastEntered) w->setVisible(false);
            if (controls_.status) controls_.status->setCaption(QStringLiteral("Open"));
            record_.editAdded(*places_.bookmark);
        }
        Recordset& settings = places_.databases->rsRGTSETTINGS;
        const std::int32_t dbTag = *places_.dbTag;
        // Company and job are stored from the values customerJob_ holds, the other settings from
        // the text of their boxes.
        cvlSaveRGTSetting(settings, dbTag, QStringLiteral("WRITTENBY"), controls_.writtenBy->text());
        cvlSaveRGTSetting(settings, dbTag, QStringLiteral("ROCONO"), Value::integer(customerJob_.company));
        cvlSaveRGTSetting(settings, dbTag, QStringLiteral("ROJOBNO"), customerJob_.job);
        for (const auto& [field, box] : controls_.remembered) cvlSaveRGTSetting(settings, dbTag, field, box->text());
    } catch (const Error& e) {
        // The document is stored: what could not be remembered beside it is told.
        Recordset& settings = places_.databases->rsRGTSETTINGS;
        // Drops an edit the failed setting left open, so it does not linger into the next use of
        // the recordset.
        if (settings.isOpen() && settings.editMode() != rt::db::EditNone) settings.cancelUpdate();
        qvShowError(window_.name() + QStringLiteral(": ") + setup_.handler, QString::number(e.number), e.description);
    }
}

}   // namespace rt::kinds
