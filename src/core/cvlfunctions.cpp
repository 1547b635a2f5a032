/*
 * Remembers choices per job site, stamps rows with who saved them and when, and tests tag and
 * cost-code lists, on recordsets the caller has open. The settings calls funnel through
 * settingsRow, which finds or adds the job site's row, and then read or write one field of it; an
 * engine failure there ends in a message box. The stamp, history and list routines catch nothing
 * themselves. The routines move the recordsets they are given, and several rely on the position
 * the step before has left, so seek, read and write must keep their order.
 */
#include "core/cvlfunctions.h"

#include "core/frmCVLUpdateHistory.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/readscope.h"
#include "platform/ui/seams.h"

#include <QDateTime>
#include <QHash>

#include <optional>

using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::ui::MsgBox;

namespace {

void warnOfZeroTag(std::int32_t dbTag)
{
    if (dbTag == 0)
        MsgBox(QStringLiteral("Warning: Job Site Tag is Zero."), rt::ui::vbCritical, QStringLiteral("Warning"));
}

// Moves the settings recordset to the job site's row, adding the row on first use.
void settingsRow(Recordset& rs, const QString& table, std::int32_t dbTag)
{
    warnOfZeroTag(dbTag);
    // The seek below runs on the index in force, so this has to come first.
    cvlUseIndex(rs, table);
    rs.seek(QStringLiteral("="), {Value(int(dbTag))});
    if (!rs.noMatch()) return;
    ReadScope::endOver(rs.workspace());   // the row is written at once, as outside a scope
    // The new row gets its key and neutral starting values only. A setting not named here stays as
    // addNew leaves it, which is why readSetting passes what it reads through qvNullCheck.
    rs.addNew();
    rs[QStringLiteral("DBTAG")].setValue(Value(int(dbTag)));
    rs[QStringLiteral("CONO")].setValue(Value::integer(0));
    rs[QStringLiteral("CONOPAIR")].setValue(Value::integer(0));
    rs[QStringLiteral("JOBNOPAIR")].setValue(Value(QStringLiteral(" ")));
    rs.update();
    // Puts the recordset on the row just added, so the caller can read or edit the current row
    // without knowing whether it was found or new.
    rs.setBookmark(rs.lastModified());
}

// qvNullCheck of the field on the job site's row; nothing after a failure, which is shown.
std::optional<Value> readSetting(Recordset& rs, const QString& table, std::int32_t dbTag, const QString& fieldName,
                                 const QString& failureText)
{
    try {
        settingsRow(rs, table, dbTag);
        return qvNullCheck(rs[fieldName]);
    } catch (const Error&) {
        // The failure may have struck between addNew and update in settingsRow; the half-made row
        // is dropped so that it does not hang over the next call on this recordset.
        if (rs.isOpen() && rs.editMode() != rt::db::EditNone) rs.cancelUpdate();
        MsgBox(failureText, rt::ui::vbCritical, QStringLiteral("Error"));
        return std::nullopt;
    }
}

// Turns a failed read into one blank. A field that really holds one blank gives the same answer,
// so the caller cannot tell the two apart; only the box shown by readSetting does.
Value getSetting(Recordset& rs, const QString& table, std::int32_t dbTag, const QString& fieldName,
                 const QString& failureText)
{
    return readSetting(rs, table, dbTag, fieldName, failureText).value_or(Value(QStringLiteral(" ")));
}

// getSetting of each field in turn. The row the first found is read on by the next ones at once,
// as a seek would find it again; the warning of a zero tag is shown for each as before, and a
// field whose read fails there is read as getSetting reads it, the row sought afresh.
QList<Value> getSettings(Recordset& rs, const QString& table, std::int32_t dbTag, const QStringList& fieldNames,
                         const QString& failureLead)
{
    QList<Value> values;
    values.reserve(fieldNames.size());
    // True only while the latest read succeeded, and so while the recordset is known to stand on
    // the job site's row. With three names of which the second fails, the first seeks, the second
    // is tried on the row and then sought again, shows its box and gives " ", and the third seeks
    // afresh.
    bool onRow = false;
    for (const QString& name : fieldNames) {
        if (onRow) {
            try {
                // Read before the warning is shown: if this throws, readSetting below gives the
                // warning itself, and the user sees it once for the field and not twice.
                Value v = qvNullCheck(rs[name]);
                warnOfZeroTag(dbTag);
                values.append(std::move(v));
                continue;
            } catch (const Error&) {
            }
        }
        // Reached for the first field, after a failed field, and when the quick read above threw.
        std::optional<Value> v = readSetting(rs, table, dbTag, name, failureLead + name);
        onRow = v.has_value();
        values.append(v ? std::move(*v) : Value(QStringLiteral(" ")));
    }
    return values;
}

void saveSetting(Recordset& rs, const QString& table, std::int32_t dbTag, const QString& fieldName,
                 const Value& value)
{
    try {
        settingsRow(rs, table, dbTag);
        // The value already stored is not written again: a Begin with the choices unchanged
        // writes nothing.
        if (rs[fieldName].value() == value) return;
        // Ended only once a write is certain, so a save that finds its row and an equal value
        // leaves the caller's read scope standing.
        ReadScope::endOver(rs.workspace());
        rs.edit();
        rs[fieldName].setValue(value);
        rs.update();
    } catch (const Error&) {
        // A cancelUpdate that fails as well is swallowed, so the box below is still shown and
        // nothing is thrown to the caller.
        try {
            if (rs.isOpen() && rs.editMode() != rt::db::EditNone) rs.cancelUpdate();
        } catch (const Error&) {
        }
        MsgBox(QStringLiteral("Could not Save User Settings."), rt::ui::vbCritical, QStringLiteral("Error"));
    }
}

// "h:mm" brought to five characters with `pad` before the hour, then " AM" or " PM".
QString stampTime(const QTime& t, QChar pad)
{
    // Twelve-hour clock: 0:05 has remainder 0 and becomes "12:05 AM", 12:30 becomes "12:30 PM",
    // and 13:07 becomes "1:07", padded to " 1:07 PM" or "01:07 PM". The result is eight characters
    // long at any hour.
    int hour = t.hour() % 12;
    if (hour == 0) hour = 12;
    const QString hm = QString::number(hour) + QLatin1Char(':') +
                       QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
    return hm.rightJustified(5, pad) + (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString stampDate(const QDate& d)
{
    return qvFormatDate(d.toString(QStringLiteral("MM/dd/yyyy")));
}

// The text of a stamp for display; what qvIsBlank takes as blank is replaced by a visible marker.
QString blankAsEmpty(const Value& v)
{
    const QString text = v.toString();
    return qvIsBlank(text) ? QStringLiteral("<Empty>") : text;
}

// Looks up one code by company, job and code, in the key order of the index named. The index is
// set before the seek, and a code that is not found answers false before the field is read, as
// there is then no matching row to read from.
bool nonReimbursable(Recordset& rs, const QString& index, std::int16_t cono, const QString& jobNo,
                     const QString& code)
{
    rs.setIndex(index);
    rs.seek(QStringLiteral("="), {Value(cono), Value(jobNo), Value(code)});
    if (rs.noMatch()) return false;
    return qvNullCheck(rs[QStringLiteral("NONREIM")]).toBool();
}

}   // namespace

// ---- per-user settings -------------------------------------------------------------------------

Value cvlGetRGTSetting(Recordset& rs, std::int32_t dbTag, const QString& fieldName)
{
    return getSetting(rs, QStringLiteral("RGTSETTINGS"), dbTag, fieldName,
                      QStringLiteral("Could not Retreive User Setting: ") + fieldName);
}

QList<Value> cvlGetRGTSettings(Recordset& rs, std::int32_t dbTag, const QStringList& fieldNames)
{
    // getSettings appends the field name to this lead, which gives the same box text as
    // cvlGetRGTSetting.
    return getSettings(rs, QStringLiteral("RGTSETTINGS"), dbTag, fieldNames,
                       QStringLiteral("Could not Retreive User Setting: "));
}

Value cvlGetCWLSetting(Recordset& rs, std::int32_t dbTag, const QString& fieldName)
{
    // Unlike the RGTSETTINGS text, this one does not name the field that failed.
    return getSetting(rs, QStringLiteral("CWLSETTINGS"), dbTag, fieldName,
                      QStringLiteral("Could not Retreive User Settings."));
}

Value cvlGetBNWSetting(Recordset& rs, std::int32_t dbTag, const QString& fieldName)
{
    return getSetting(rs, QStringLiteral("BNWSETTINGS"), dbTag, fieldName,
                      QStringLiteral("Could not Retreive User Settings."));
}

void cvlSaveRGTSetting(Recordset& rs, std::int32_t dbTag, const QString& fieldName, const Value& value)
{
    saveSetting(rs, QStringLiteral("RGTSETTINGS"), dbTag, fieldName, value);
}

void cvlSaveCWLSetting(Recordset& rs, std::int32_t dbTag, const QString& fieldName, const Value& value)
{
    saveSetting(rs, QStringLiteral("CWLSETTINGS"), dbTag, fieldName, value);
}

void cvlSaveBNWSetting(Recordset& rs, std::int32_t dbTag, const QString& fieldName, const Value& value)
{
    saveSetting(rs, QStringLiteral("BNWSETTINGS"), dbTag, fieldName, value);
}

QString cvlModuleName(const QString& moduleId)
{
    // Built on the first call and kept. The match is exact and case-sensitive, so "e" falls
    // through to the default just as an unknown letter does.
    static const QHash<QString, QString> titles = {
        {QStringLiteral("A"), QStringLiteral("All Modules")},
        {QStringLiteral("L"), QStringLiteral("Crewlark")},
        {QStringLiteral("E"), QStringLiteral("Rigtally")},
        {QStringLiteral("M"), QStringLiteral("Binwell")},
        {QStringLiteral("N"), QStringLiteral("Dockhaven")},
        {QStringLiteral("I"), QStringLiteral("Billquay")},
        {QStringLiteral("O"), QStringLiteral("QOLP Module")},
        {QStringLiteral("Q"), QStringLiteral("DRAV Module")},
    };
    return titles.value(moduleId, QStringLiteral("Crewlark"));
}

// ---- audit stamps and update history -----------------------------------------------------------

void cvlSetAddInfo(Recordset& rs, const QString& bookmark, const QString& userName)
{
    // The clock is read once, so the date and the time belong to the same moment even when a save
    // falls on midnight.
    const QDateTime now = rt::ui::now();
    const QString date = stampDate(now.date());
    // The add stamp pads the hour with a blank (" 9:05 AM"), while cvlSetEditInfo pads it with a
    // zero ("09:05 AM"); code that compares or parses the two must allow for both.
    const QString time = stampTime(now.time(), QLatin1Char(' '));
    rs.setBookmark(bookmark);
    rs.edit();
    rs[QStringLiteral("ADDNAME")].setValue(userName.trimmed());
    rs[QStringLiteral("ADDDATE")].setValue(date);
    rs[QStringLiteral("ADDTIME")].setValue(time);
    // Overwrites any edit stamp the row already carries, so that after an add only the add stamp
    // is filled.
    rs[QStringLiteral("EDITNAME")].setValue(QStringLiteral(" "));
    rs[QStringLiteral("EDITDATE")].setValue(QStringLiteral(" "));
    rs[QStringLiteral("EDITTIME")].setValue(QStringLiteral(" "));
    rs.update();
}

void cvlSetSaveInfo(Recordset& rs, const QString& bookmark, const QString& userName, bool adding)
{
    // An added row is stamped without asking changedRow. For an edit, changedRow has to be asked
    // before stamping, because cvlSetEditInfo runs an update of its own on the same recordset.
    if (adding)
        cvlSetAddInfo(rs, bookmark, userName);
    else if (rs.changedRow())
        cvlSetEditInfo(rs, bookmark, userName);
}

void cvlSetEditInfo(Recordset& rs, const QString& bookmark, const QString& userName)
{
    const QDateTime now = rt::ui::now();
    const QString date = stampDate(now.date());
    const QString time = stampTime(now.time(), QLatin1Char('0'));
    rs.setBookmark(bookmark);
    rs.edit();
    rs[QStringLiteral("EDITNAME")].setValue(userName.trimmed());
    rs[QStringLiteral("EDITDATE")].setValue(date);
    rs[QStringLiteral("EDITTIME")].setValue(time);
    rs.update();
}

void cvlShowUpdateHistory(Recordset& rs, const QString& bookmark)
{
    rs.setBookmark(bookmark);
    // Read in full before the window is built, so an engine failure reaches the caller with no
    // window opened. The order must match that of the labels below, since the two arrays are
    // paired by position.
    const QString values[] = {
        blankAsEmpty(qvNullCheck(rs[QStringLiteral("ADDNAME")])),
        blankAsEmpty(qvNullCheck(rs[QStringLiteral("ADDDATE")])),
        blankAsEmpty(qvNullCheck(rs[QStringLiteral("ADDTIME")])),
        blankAsEmpty(qvNullCheck(rs[QStringLiteral("EDITNAME")])),
        blankAsEmpty(qvNullCheck(rs[QStringLiteral("EDITDATE")])),
        blankAsEmpty(qvNullCheck(rs[QStringLiteral("EDITTIME")])),
    };
    frmCVLUpdateHistory form;
    rt::ui::Label* labels[] = {form.lblADDNAME, form.lblADDDATE, form.lblADDTIME,
                               form.lblEDITNAME, form.lblEDITDATE, form.lblEDITTIME};
    for (int i = 0; i < 6; ++i) labels[i]->setCaption(QLatin1Char(' ') + values[i]);
    form.showModal();
}

// ---- tag-list and cost-code tests --------------------------------------------------------------

bool cvlIsItTagged(Recordset& tagList, std::int32_t dbTag, const QString& docCode, std::int32_t docTag,
                   const QString& itemCode, std::int32_t itemTag)
{
    if (itemTag == 0) return false;
    // Set on each call, since the caller may have left another index in force. The five keys of
    // the seek follow the order of this index, and a hit leaves the recordset on the row, which
    // cvlToggleTag relies on.
    tagList.setIndex(QStringLiteral("TAGLIST"));
    tagList.seek(QStringLiteral("="),
                 {Value(int(dbTag)), Value(docCode), Value(int(docTag)), Value(itemCode), Value(int(itemTag))});
    return !tagList.noMatch();
}

bool cvlIsTagListEmpty(Recordset& tagList, std::int32_t dbTag, const QString& docCode, std::int32_t docTag,
                       const QString& itemCode)
{
    // Seeks on the four leading keys without an item tag, so a row for any item of this kind
    // counts. The row found stays current, for cvlUnTagAll to delete and cvlTaggedItems to start
    // from.
    const QString found = qvSeek(tagList, QStringLiteral("TAGLIST"),
                                 {{int(dbTag), tagList[QStringLiteral("DBTAG")]},
                                  {docCode, tagList[QStringLiteral("DOCCODE")]},
                                  {int(docTag), tagList[QStringLiteral("DOCTAG")]},
                                  {itemCode, tagList[QStringLiteral("ITEMCODE")]}});
    return qvIsBlank(found);
}

bool cvlToggleTag(Recordset& tagList, std::int32_t dbTag, const QString& docCode, std::int32_t docTag,
                  const QString& itemCode, std::int32_t itemTag, const QString& docNo)
{
    if (itemTag == 0) return false;
    if (cvlIsItTagged(tagList, dbTag, docCode, docTag, itemCode, itemTag)) {
        // Deletes the row that cvlIsItTagged has just found; nothing may move the recordset
        // between the two.
        tagList.remove();
        return false;
    }
    // The document number is stored but is no part of the lookup: toggling the same item again
    // removes its row whatever number is passed then.
    tagList.addNew();
    tagList[QStringLiteral("DBTAG")].setValue(int(dbTag));
    tagList[QStringLiteral("DOCCODE")].setValue(docCode);
    tagList[QStringLiteral("DOCTAG")].setValue(int(docTag));
    tagList[QStringLiteral("ITEMCODE")].setValue(itemCode);
    tagList[QStringLiteral("ITEMTAG")].setValue(int(itemTag));
    tagList[QStringLiteral("DOCNO")].setValue(docNo);
    tagList.update();
    return true;
}

void cvlUnTagAll(Recordset& tagList, std::int32_t dbTag, const QString& docCode, std::int32_t docTag,
                 const QString& itemCode)
{
    while (!cvlIsTagListEmpty(tagList, dbTag, docCode, docTag, itemCode)) tagList.remove();
}

std::vector<std::int32_t> cvlTaggedItems(Recordset& tagList, std::int32_t dbTag, const QString& docCode,
                                         std::int32_t docTag, const QString& itemCode)
{
    std::vector<std::int32_t> items;
    if (cvlIsTagListEmpty(tagList, dbTag, docCode, docTag, itemCode)) return items;
    const KeyList keys{{int(dbTag), tagList[QStringLiteral("DBTAG")]},
                       {docCode, tagList[QStringLiteral("DOCCODE")]},
                       {int(docTag), tagList[QStringLiteral("DOCTAG")]},
                       {itemCode, tagList[QStringLiteral("ITEMCODE")]}};
    // Starts on the row left by cvlIsTagListEmpty and steps along the index as long as qvInbounds
    // accepts the current row for these keys.
    while (qvInbounds(tagList, keys)) {
        items.push_back(qvNullCheck(tagList[QStringLiteral("ITEMTAG")]).toLong());
        tagList.moveNext();
    }
    return items;
}

bool cvlIsAnyNonReimbursable(std::int16_t cono, const QString& jobNo, Recordset& ccaList, Recordset& ccbList,
                             Recordset& cccList, const QString& costCodeA, const QString& costCodeB,
                             const QString& costCodeC)
{
    // The first marked code settles the answer. With code A blank and code B marked, the list for
    // C is not touched and keeps its index and position.
    bool answer = false;
    if (qvIsNotBlank(costCodeA)) answer = nonReimbursable(ccaList, QStringLiteral("CCALIST"), cono, jobNo, costCodeA);
    if (!answer && qvIsNotBlank(costCodeB))
        answer = nonReimbursable(ccbList, QStringLiteral("CCBLIST"), cono, jobNo, costCodeB);
    if (!answer && qvIsNotBlank(costCodeC))
        answer = nonReimbursable(cccList, QStringLiteral("CCCLIST"), cono, jobNo, costCodeC);
    return answer;
}
