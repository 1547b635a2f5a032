/*
 * Leads the user from a choice of search to one inventory bookmark. The first dialog picks a row
 * of kInvSearchOptions, a second may ask for series and subcategory, and qvSearch then runs with
 * the texts of that row and up to three fixed keys. A search of the part number master yields a
 * bookmark of another table, which itemOfPartNumber turns into one of INVENTORY. The helpers open
 * the materials database for themselves and close it before returning.
 */
#include "customers/invsearch.h"

#include "customers/frmBNWINVSEARCH1.h"
#include "customers/frmBNWINVSEARCH2.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "platform/ui/seams.h"
#include "search/qvsearch.h"

using rt::db::Value;

namespace {

// One search: what qvSearch is handed, and how many of the fixed keys (location, series,
// subcategory) it takes.
struct InvSearchOption {
    const char* table;
    const char* title;   // null: the series or subcategory title
    // This list and the four after it are split by "|" and run parallel: entry n of each belongs
    // to column n, so a column is added or moved in all of them together.
    const char* indexes;
    const char* fields;
    const char* sizes;
    const char* headings;
    const char* widths;
    // 1 takes the location alone, 2 adds the series, 3 adds series and subcategory.
    int keys;
};

// The row number is the option number the first dialog returns, counted from 0, so the order must
// match that dialog. Rows 4 and 5, like 6 and 7, offer the same columns and differ in which one
// leads.
constexpr InvSearchOption kInvSearchOptions[8] = {
    {"INVENTORY", "Inventory Items by Description", "INVSHORTDESC|INVPARTNO|INVUPCCODE", "SHORTDESC|PARTNO|UPCCODE",
     "50|18|14", "Description|Part #|UPC Code", "6000|2000|1400", 1},
    {"INVPNMASTER", "Master List of Part Numbers", "INVPNMASTERPARTNO", "PARTNO|FDATE", "18|10",
     "Part #|Superseded Date", "2000|2000", 1},
    {"INVENTORY", "Inventory Items by MFG Part Number", "INVMFGPARTNO|INVSHORTDESC|INVPARTNO",
     "MFGPARTNO|SHORTDESC|PARTNO", "18|50|18", "MFG Part #|Description|Part #", "2000|6000|2000", 1},
    {"INVENTORY", "Inventory Items by UPC Code", "INVUPCCODE|INVSHORTDESC|INVPARTNO", "UPCCODE|SHORTDESC|PARTNO",
     "14|50|18", "UPC Code|Description|Part #", "1400|6000|2000", 1},
    {"INVENTORY", nullptr, "INVSERIESDESC|INVSERIESPARTNO|INVSERIESUPCCODE", "SHORTDESC|PARTNO|UPCCODE", "50|18|14",
     "Description|Part #|UPC Code", "6000|2000|1400", 2},
    {"INVENTORY", nullptr, "INVSERIESPARTNO|INVSERIESDESC|INVSERIESUPCCODE", "PARTNO|SHORTDESC|UPCCODE", "18|50|14",
     "Part #|Description|UPC Code", "2000|6000|1400", 2},
    {"INVENTORY", nullptr, "INVSUBDESC|INVSUBPARTNO|INVSUBUPCCODE", "SHORTDESC|PARTNO|UPCCODE", "50|18|14",
     "Description|Part #|UPC Code", "6000|2000|1400", 3},
    {"INVENTORY", nullptr, "INVSUBPARTNO|INVSUBDESC|INVSUBUPCCODE", "PARTNO|SHORTDESC|UPCCODE", "18|50|14",
     "Part #|Description|UPC Code", "2000|6000|1400", 3},
};

// The row that searches INVPNMASTER; it must follow that row if the table is reordered, as its
// result needs translating.
constexpr int kPartNumberOption = 1;

QString s(const char* text) { return QString::fromLatin1(text); }

// Workspace and database held for one lookup. `wks` must stay declared before `db`: members are
// initialised in declaration order, and `db` is opened from `wks`.
struct Materials {
    rt::db::Workspace wks;
    rt::db::Database db;
    explicit Materials(const QString& dataPath)
        : wks(rt::db::Workspace::create(QStringLiteral("wksBNW"))),
          db(wks.openDatabase(dataPath + QStringLiteral("\\CVLBNW.mdb")))
    {
    }
    // The database is closed before the workspace it came from. Recordsets declared after a
    // Materials object are destroyed before this runs.
    ~Materials()
    {
        db.close();
        wks.close();
    }
};

// The title of a series search (keys 2) or a subcategory search (keys 3).
QString seriesTitle(const QString& dataPath, int keys, std::int32_t seriesTag, std::int32_t subcatTag)
{
    Materials m(dataPath);
    rt::db::Recordset series = m.db.openRecordset(QStringLiteral("SERIESCODES"));
    series.setIndex(QStringLiteral("SERIESTAG"));
    series.seek(QStringLiteral("="), {Value::longValue(seriesTag)});
    const QString unknown(30, u'?');
    // Stand for a series that is not found: two blanks as its code and 30 question marks as its
    // name, so a title can still be built.
    QString code = QStringLiteral("  "), name = unknown, subCode, subName;
    const bool seriesFound = !series.noMatch();
    if (seriesFound) {
        code = qvNullCheck(series[QStringLiteral("SERIESCODE")]).toString();
        name = qvNullCheck(series[QStringLiteral("SERIESNAME")]).toString();
    }
    if (keys == 2) return QStringLiteral("Inventory Items for Series Code: ") + code + QStringLiteral(" - ") + name;
    // Without its series the subcategory is not looked up, even when its tag is given.
    if (!seriesFound) {
        subCode = QString(4, u' ');
        subName = unknown;
    } else if (subcatTag != 0) {
        // Reached only for a tag other than 0. With tag 0 code and name stay empty, so series "AB"
        // gives a title ending in "AB/ - ".
        rt::db::Recordset subcats = m.db.openRecordset(QStringLiteral("SUBCATEGORIES"));
        subcats.setIndex(QStringLiteral("SUBCATTAG"));
        subcats.seek(QStringLiteral("="), {Value::longValue(subcatTag)});
        if (subcats.noMatch()) {
            subCode = QStringLiteral("????");
            subName = unknown;
        } else {
            subCode = qvNullCheck(subcats[QStringLiteral("SUBCATCODE")]).toString();
            subName = qvNullCheck(subcats[QStringLiteral("SUBCATNAME")]).toString();
        }
    }
    return QStringLiteral("Inventory Items for Series Code/Subcategory: ") + code.trimmed() + QStringLiteral("/") +
           subCode.trimmed() + QStringLiteral(" - ") + subName;
}

// The inventory item a part number of the master list leads to, " " when it is gone.
QString itemOfPartNumber(const QString& dataPath, const QString& bookmark)
{
    // One database serves both tables: the bookmark finds the master row, whose ISNTAG is then
    // sought in INVENTORY.
    Materials m(dataPath);
    rt::db::Recordset master = m.db.openRecordset(QStringLiteral("INVPNMASTER"));
    rt::db::Recordset inventory = m.db.openRecordset(QStringLiteral("INVENTORY"));
    master.setBookmark(bookmark);
    const std::int32_t tag = qvNullCheck(master[QStringLiteral("ISNTAG")]).toLong();
    inventory.setIndex(QStringLiteral("INVISNTAG"));
    inventory.seek(QStringLiteral("="), {Value::longValue(tag)});
    if (!inventory.noMatch()) return inventory.bookmark();
    rt::ui::MsgBox(QStringLiteral("Cannot Find the Inventory Tag Number: ") + QString::number(tag) +
                       QStringLiteral("\r\nCannot Select Proper Inventory Item Record."),
                   rt::ui::vbCritical, QStringLiteral("Error: cvlBNWINVSearch"));
    // The same answer as a cancelled search, so callers need only one test.
    return QStringLiteral(" ");
}

}   // namespace

QString cvlBNWINVSearch(const QString& strDATAPATH, std::int16_t intFILTERMODE, std::int32_t lngILCTAG,
                        std::int32_t lngSERIESTAG, std::int32_t lngSUBCATTAG)
{
    const QString none = QStringLiteral(" ");
    int option = 0;
    {
        // The block ends the first dialog's life before the second one opens; only the option
        // number is carried out.
        frmBNWINVSEARCH1 choose;
        choose.intFILTERMODE = intFILTERMODE;
        choose.showModal();
        if (!choose.bolGoForIt) return none;
        option = choose.intINVSEARCHOPT;
    }
    const InvSearchOption& o = kInvSearchOptions[option];
    // The series (and subcategory) are asked unless the filter mode fixes them.
    if (o.keys > 1 && intFILTERMODE < o.keys - 1) {
        // With mode 1, a series search (keys 2) skips this dialog as 1 < 1 is false, while a
        // subcategory search (keys 3) still asks as 1 < 2. Mode 2 skips it for both.
        frmBNWINVSEARCH2 codes;
        codes.strDATAPATH = strDATAPATH;
        codes.lngILCTAG = lngILCTAG;
        // 0 asks for the series alone, 1 for series and subcategory.
        codes.intSearchMode = std::int16_t(o.keys - 2);
        codes.lngSERIESTAG = lngSERIESTAG;
        codes.lngSUBCATTAG = lngSUBCATTAG;
        codes.showModal();
        if (!codes.bolGoForIt) return none;
        lngSERIESTAG = codes.lngSERIESTAG;
        // A series search leaves the caller's subcategory tag as it was; it is not used as a key
        // then.
        if (o.keys == 3) lngSUBCATTAG = codes.lngSUBCATTAG;
    }
    // Covers building the title, the search and the part number lookup: a database error in any of
    // them is shown and answered like a cancel.
    try {
        // Only the rows without a fixed title open the database here.
        const QString title = o.title ? s(o.title) : seriesTitle(strDATAPATH, o.keys, lngSERIESTAG, lngSUBCATTAG);
        // The location is a key in every search. A key the option does not use is passed as 0 with
        // an empty field name.
        const QString found = qvSearch(
            strDATAPATH, QStringLiteral("CVLBNW"), s(o.table), s(o.indexes), QStringLiteral("Search Inventory Items"),
            title, s(o.fields), QStringLiteral("C|C|C"), s(o.sizes), s(o.headings), s(o.widths),
            option == kPartNumberOption ? QStringLiteral("0|0") : QStringLiteral("0|0|0"), 1,
            Value::longValue(lngILCTAG), QStringLiteral("ILCTAG"),
            o.keys > 1 ? Value::longValue(lngSERIESTAG) : Value::integer(0),
            o.keys > 1 ? QStringLiteral("SERIESTAG") : QString(),
            o.keys > 2 ? Value::longValue(lngSUBCATTAG) : Value::integer(0),
            o.keys > 2 ? QStringLiteral("SUBCATTAG") : QString());
        // A blank result must return here, because itemOfPartNumber would set it as a bookmark.
        if (option != kPartNumberOption || qvIsBlank(found)) return found;
        return itemOfPartNumber(strDATAPATH, found);
    } catch (const rt::db::Error& e) {
        qvShowError(QStringLiteral("cvlBNWINVSearch"), QString::number(e.number), e.description, true);
        return none;
    }
}
