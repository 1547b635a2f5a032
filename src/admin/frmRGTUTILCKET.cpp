/*
 * Walks the timecard lines once and looks up the keys of each in the related tables, writing a log
 * line for every fault found. RunCheck sets the indexes, binds the line's fields and drives the
 * walk; CheckUsageLine makes the tests for the row in hand. The look-ups go through `remembered`,
 * which seeks a key on first use and afterwards answers from a hash. OpenTables has to come before
 * RunCheck, since the seeks and bound fields rely on its recordsets.
 */
#include "admin/frmRGTUTILCKET.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "print/logprint.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

namespace {

QString textCKET(Recordset& rs, const char* field)
{
    return qvNullCheck(rs[QString::fromLatin1(field)]).toString();
}

QString textCKET(const rt::db::Field& field) { return qvNullCheck(field).toString(); }

// An exact seek on the recordset's current index.
bool found(Recordset& rs, const QList<Value>& keys)
{
    // Needs the index that RunCheck sets, with the keys in that index's field order. A hit leaves
    // the recordset on the row found, which the callers below rely on to read further fields.
    rs.seek(QStringLiteral("="), keys);
    return !rs.noMatch();
}

// A run over a table of many distinct keys keeps at most this many of each kind.
constexpr qsizetype kMostKept = 100000;

// Returns a reference into the hash, good only until the next call on the same hash, which may
// insert or clear. Misses are kept as well, so a bad key repeated on many lines costs one seek.
template <class K, class V, class Seek> const V& remembered(QHash<K, V>& known, const K& key, Seek&& seek)
{
    auto it = known.constFind(key);
    if (it != known.constEnd()) return *it;
    // At the limit the whole hash is dropped rather than single entries; the new key then becomes
    // its first entry. This costs repeated seeks but changes no answer.
    if (known.size() >= kMostKept) known.clear();
    return *known.insert(key, seek());
}

}   // namespace

// The labels read together as one line, "Record Number: 12 of 340"; RunCheck fills the two
// numbers.
frmRGTUTILCKET::frmRGTUTILCKET()
    : UtilityLogWindow(QStringLiteral("frmRGTUTILCKET"),
                       {QStringLiteral("Check Timecard Table for Errors"), QStringLiteral("lblHHERRORLog"),
                        QStringLiteral("Error Log"), QStringLiteral("lblHREMARK"), QStringLiteral("Error"),
                        QStringLiteral("ERRORS"), QStringLiteral("cmdELB"), QStringLiteral("&Print Error Log")})
{
    lblNOWPRO = addLabel(QStringLiteral("lblNOWPRO"), {240, 120, 2400, 255}, QStringLiteral("Now Processing..."));
    addLabel(QStringLiteral("lblHRecord"), {3000, 120, 1380, 255}, QStringLiteral("Record Number:"));
    lblCurrentRecord = addLabel(QStringLiteral("lblCurrentRecord"), {4440, 120, 1200, 255});
    addLabel(QStringLiteral("lblHOf"), {5700, 120, 360, 255}, QStringLiteral("of "));
    lblRecordCount = addLabel(QStringLiteral("lblRecordCount"), {6120, 120, 1200, 255});
    setRunningLabel(lblNOWPRO);
}

void frmRGTUTILCKET::OpenTables()
{
    wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
    // The Database objects are locals, while the recordsets and workspaces are members that last
    // for the run; CloseTables ends the access by closing the two workspaces.
    rt::db::Database main = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB"));
    rsCOLIST = main.openRecordset(QStringLiteral("COLIST"));
    rsJOBLIST = main.openRecordset(QStringLiteral("JOBLIST"));
    rsCCALIST = main.openRecordset(QStringLiteral("CCALIST"));
    rsCCBLIST = main.openRecordset(QStringLiteral("CCBLIST"));
    rsCCCLIST = main.openRecordset(QStringLiteral("CCCLIST"));
    rsPELIST = main.openRecordset(QStringLiteral("PELIST"));
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    rt::db::Database rgt = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
    rsETLIST = rgt.openRecordset(QStringLiteral("ETLIST"));
    rsEQUIPMENT = rgt.openRecordset(QStringLiteral("EQUIPMENT"));
    rsCATCODES = rgt.openRecordset(QStringLiteral("CATCODES"));
    rsSUBCATS = rgt.openRecordset(QStringLiteral("SUBCATS"));
    rsSCRATES = rgt.openRecordset(QStringLiteral("SCRATES"));
}

void frmRGTUTILCKET::CloseTables()
{
    wksMAIN.close();
    wksCVLRGT.close();
}

void frmRGTUTILCKET::PrintList()
{
    frmCVLERRLOG02 print;
    print.strUSERPATH = strUSERPATH;
    print.strMODULEID = strMODULEID;
    print.strProcessName = QStringLiteral("Check Timecard Table Utility");
    print.showModal();
}

void frmRGTUTILCKET::AddErrorLine(const QString& item, const QString& message)
{
    // A blank item marks a message about the run itself and goes in bare. With item "1234" the
    // line reads "T/C Item #: 1234 Invalid Date.".
    LogLine(qvIsNotBlank(item) ? QStringLiteral("T/C Item #: ") + item + QStringLiteral(" ") + message : message);
}

void frmRGTUTILCKET::ForgetLookups()
{
    // Answers are good for one run only: the tables may have been corrected since the last one,
    // and a kept miss would then be logged again as a fault.
    for (auto& k : known_) k.clear();
    categories_.clear();
    subcategories_.clear();
    periods_.clear();
}

bool frmRGTUTILCKET::Exists(Lookup table, const Key& key)
{
    struct Table {
        Recordset frmRGTUTILCKET::*list;
        bool longNumber;   // the first key is a Long, else an Integer
    };
    // The entries must stand in the order of the Lookup enum, which indexes them. Only Equipment
    // has a Long first key.
    static constexpr Table tables[Lookups] = {{&frmRGTUTILCKET::rsCOLIST, false},  {&frmRGTUTILCKET::rsJOBLIST, false},
                                              {&frmRGTUTILCKET::rsCCALIST, false}, {&frmRGTUTILCKET::rsCCBLIST, false},
                                              {&frmRGTUTILCKET::rsCCCLIST, false}, {&frmRGTUTILCKET::rsEQUIPMENT, true},
                                              {&frmRGTUTILCKET::rsSCRATES, false}};
    return remembered(known_[table], key, [&] {
        const Table& t = tables[table];
        // The narrowing loses nothing: for the tables with an Integer key, CheckUsageLine passes a
        // company or subcategory number that is already 16 bits wide.
        QList<Value> keys{t.longNumber ? Value::longValue(key.number) : Value::integer(std::int16_t(key.number))};
        // Only the first `texts` texts become keys. CodeB with company 12, job "J1" and code "05"
        // seeks CCBLIST with 12, "J1", "05"; Company passes the number alone.
        for (int i = 0; i < key.texts; ++i) keys << Value(key.text[i]);
        return found(this->*t.list, keys);
    });
}

const std::optional<QString>& frmRGTUTILCKET::CategoryJob(std::int16_t cattag)
{
    return remembered(categories_, cattag, [&]() -> std::optional<QString> {
        // No value means that the category does not exist, while an empty text means that it
        // exists with no job number; CheckUsageLine logs the two differently.
        if (!found(rsCATCODES, {Value::integer(cattag)})) return std::nullopt;
        return textCKET(rsCATCODES, "JOBNO");
    });
}

const std::optional<std::int16_t>& frmRGTUTILCKET::SubcategoryCategory(std::int16_t sctag)
{
    return remembered(subcategories_, sctag, [&]() -> std::optional<std::int16_t> {
        // As with categories, a missing row gives no value rather than 0, which could be mistaken
        // for a real CATTAG.
        if (!found(rsSUBCATS, {Value::integer(sctag)})) return std::nullopt;
        return qvNullCheck(rsSUBCATS[QStringLiteral("CATTAG")]).toInteger();
    });
}

const frmRGTUTILCKET::Period& frmRGTUTILCKET::FindPeriod(std::int16_t petag)
{
    return remembered(periods_, petag, [&] {
        Period p;
        // The dates are turned from text once per period. For a tag not found they stay invalid,
        // and the caller tests `found` before it uses them.
        p.found = found(rsPELIST, {Value::integer(petag)});
        if (p.found) {
            p.first = qvDateFromText(textCKET(rsPELIST, "FBDATE"));
            p.last = qvDateFromText(textCKET(rsPELIST, "FEDATE"));
        }
        return p;
    });
}

void frmRGTUTILCKET::RunCheck()
{
    // Every index must be set before the first seek. The one on ETLIST is not used for seeking; it
    // gives the order in which the lines are walked and logged.
    rsCOLIST.setIndex(QStringLiteral("CONO"));
    rsJOBLIST.setIndex(QStringLiteral("JOBLIST"));
    rsCCALIST.setIndex(QStringLiteral("CCALIST"));
    rsCCBLIST.setIndex(QStringLiteral("CCBLIST"));
    rsCCCLIST.setIndex(QStringLiteral("CCCLIST"));
    rsPELIST.setIndex(QStringLiteral("PETAG"));
    rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
    rsCATCODES.setIndex(QStringLiteral("CATTAG"));
    rsSUBCATS.setIndex(QStringLiteral("SCTAG"));
    rsSCRATES.setIndex(QStringLiteral("SCRATES"));
    rsETLIST.setIndex(QStringLiteral("ETTAG"));
    ForgetLookups();
    // The fields are bound once, before the walk, and read again for each row, which saves a
    // look-up by name per field and line.
    for (auto [field, name] : {std::pair{&fldETTAG, "ETTAG"},
                               {&fldCONO, "CONO"},
                               {&fldJOBNO, "JOBNO"},
                               {&fldEQTAG, "EQTAG"},
                               {&fldCATTAG, "CATTAG"},
                               {&fldSCTAG, "SCTAG"},
                               {&fldRATECODE, "RATECODE"},
                               {&fldPETAG, "PETAG"},
                               {&fldFDATE, "FDATE"},
                               {&fldCOSTCODE[0], "COSTCODEA"},
                               {&fldCOSTCODE[1], "COSTCODEB"},
                               {&fldCOSTCODE[2], "COSTCODEC"}})
        *field = rsETLIST[QString::fromLatin1(name)];
    lblRecordCount->setCaption(QString::number(rsETLIST.recordCount()));
    std::int32_t counter = 1;
    while (qvInbounds(rsETLIST)) {
        lblCurrentRecord->setCaption(QString::number(counter));
        // Painted at once, because the loop keeps control until Yield.
        lblCurrentRecord->repaint();
        ++counter;
        CheckUsageLine(qvNullCheck(fldETTAG).toLong());
        // The line in hand has been tested in full by now. A stop is logged and leaves the method
        // here, so a partial run never claims that no errors were found.
        if (!Yield()) {
            AddErrorLine(QStringLiteral(" "), QStringLiteral("Process Stopped by User."));
            return;
        }
        rsETLIST.moveNext();
    }
    if (!Logged()) AddErrorLine(QStringLiteral(" "), QStringLiteral("No Errors Found."));
}

// The tests do not stop at the first fault, so one line can log up to ten messages. Each look-up
// keeps its answers in a hash of its own, so the references taken below stay good to the end of
// the method.
void frmRGTUTILCKET::CheckUsageLine(std::int32_t tag)
{
    const std::int16_t cono = qvNullCheck(fldCONO).toInteger();
    const QString jobno = textCKET(fldJOBNO);
    const std::int32_t eqtag = qvNullCheck(fldEQTAG).toLong();
    const std::int16_t cattag = qvNullCheck(fldCATTAG).toInteger();
    const std::int16_t sctag = qvNullCheck(fldSCTAG).toInteger();
    const QString ratecode = textCKET(fldRATECODE);
    const std::int16_t petag = qvNullCheck(fldPETAG).toInteger();
    const QString fdate = textCKET(fldFDATE);
    // The line's name in the log, made only for a line with a fault.
    QString item;
    auto fault = [&](const QString& message) {
        // Built at the first fault and reused for the later ones; lines without a fault skip the
        // formatting.
        if (item.isNull()) item = qvPadLong(tag, 8).trimmed();
        AddErrorLine(item, message);
    };

    if (!Exists(Company, {cono})) fault(QStringLiteral("Invalid Company Number"));
    // The job is sought under the line's company, so a job number that exists only under another
    // company is a fault.
    if (!Exists(Job, {cono, {jobno}, 1})) fault(QStringLiteral("Invalid Job Number: ") + jobno);
    static const char* const messages[3] = {"Invalid Group A Cost Code: ", "Invalid Group B Cost Code: ",
                                            "Invalid Group C Cost Code: "};
    for (int g = 0; g < 3; ++g) {
        const QString code = textCKET(fldCOSTCODE[g]);
        // Blank codes are accepted without a look-up. CodeA + g needs the three code entries to
        // stay adjacent in the enum and in the order of `messages`: g = 1 gives CodeB and the
        // Group B text.
        if (qvIsNotBlank(code) && !Exists(Lookup(CodeA + g), {cono, {jobno, code}, 2}))
            fault(QString::fromLatin1(messages[g]) + code);
    }
    if (!Exists(Equipment, {eqtag})) fault(QStringLiteral("Invalid Equipment Tag Number"));
    const std::optional<QString>& catJob = CategoryJob(cattag);
    // Two separate faults: the category is missing, or it exists but belongs to another job than
    // the line.
    if (!catJob)
        fault(QStringLiteral("Invalid Category Code (CATTAG not found)."));
    else if (*catJob != jobno)
        fault(QStringLiteral("Invalid Category Code. (Related to Wrong Job Number)"));
    const std::optional<std::int16_t>& subCat = SubcategoryCategory(sctag);
    // The subcategory is held against the line's own category, whether or not that category was
    // found. With CATTAG 7 on the line and a subcategory stored under 9, the wrong-category fault
    // is logged.
    if (!subCat)
        fault(QStringLiteral("Invalid Subcategory Code (SCTAG not found)."));
    else if (*subCat != cattag)
        fault(QStringLiteral("Invalid Subcategory Code. (Related to Wrong Category Code)"));
    // The pair is sought as one key, so a rate code that exists only for another subcategory does
    // not count.
    if (!Exists(Rates, {sctag, {ratecode}, 1}))
        fault(QStringLiteral("Invalid Subcategory Code/Rate Code Pair (Rates not found)."));
    const Period& period = FindPeriod(petag);
    // The order matters: without a period there is no range to test against, and a blank date gets
    // its own message. At most one of the three faults is logged.
    if (!period.found) {
        fault(QStringLiteral("Invalid Date. (Period Ending Tag Not Found)."));
    } else if (qvIsBlank(fdate)) {
        fault(QStringLiteral("Invalid Date."));
    } else {
        // A text that names no date, on either side, lies in no period.
        const QDate day = qvDateFromText(fdate);
        // Both ends belong to the period: one running from the 1st to the 7th takes the 7th and
        // refuses the 8th.
        if (!day.isValid() || !period.first.isValid() || !period.last.isValid() || day < period.first ||
            day > period.last)
            fault(QStringLiteral("Invalid Date or P/E Tag. (Date not in P/E Range.)"));
    }
}
