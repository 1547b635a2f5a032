// UsageModel: the tables it reads, its making and the binding of its boxes to the line; its parts
// are in usagemodel_list.cpp, _entry.cpp, _autoadd.cpp, _browse.cpp and _weekstrip.cpp.
#include "equipment/usagemodel_p.h"

namespace rt::equipment {

using namespace usagedetail;

UsageTables openUsageTables(rt::db::Database& usageDb, rt::db::Database& rgt, rt::db::Database& main)
{
    auto open = [](rt::db::Database& db, const char* table, const char* index) {
        Recordset rs = db.openRecordset(QString::fromLatin1(table));
        if (*index) rs.setIndex(QString::fromLatin1(index));
        return rs;
    };
    UsageTables t;
    t.colist = open(main, "COLIST", "CONO");
    t.joblist = open(main, "JOBLIST", "JOBLIST");
    t.ccalist = open(main, "CCALIST", "");
    t.ccblist = open(main, "CCBLIST", "");
    t.ccclist = open(main, "CCCLIST", "");
    t.pelist = open(main, "PELIST", "PETAG");
    t.usage = open(usageDb, "ETLIST", "ETTAG");
    t.equipment = open(rgt, "EQUIPMENT", "EQTAG");
    t.ratecodes = open(rgt, "RATECODES", "RATECODES");
    t.catcodes = open(rgt, "CATCODES", "CATTAG");
    t.subcats = open(rgt, "SUBCATS", "SCTAG");
    t.scrates = open(rgt, "SCRATES", "SCRATES");
    t.defaults = open(rgt, "ETDEFAULTS", "");
    t.site = rgt;
    return t;
}

UsageModel::UsageModel(UsageTables& tables, const QString& dataPath, int jobNoSize, const QString& jobNoType,
                       bool ratesEnabled)
    : t_(tables), dataPath_(dataPath), jobNoSize_(jobNoSize), jobNoType_(jobNoType), ratesEnabled_(ratesEnabled)
{
    edit_.setRecordset(&t_.usage);
    edit_.setAlsoEdited({&t_.equipment, &t_.defaults});
    edit_.setFollowsSave(false);   // the entry ends with its save
    deletion_.setRecordset(&t_.usage);
    bindLine();
    bindBoxes();
    const CommandReads reads(t_);
    lastJobNo_ = blanks(jobNoSize_);
    for (auto& r : rows_) r.fill(kNone);
    drawnLines_.fill(kNone);
    clearWeekStrip();
    // The day names start as the weekdays of the site's latest period, so that the heading keeps
    // its order when a line's week is drawn (a site whose weeks end on Saturday reads Sun to Sat).
    try {
        Recordset& pe = t_.pelist;   // every look-up of it names its index
        if (pe.isOpen() && pe.recordCount() > 0) {
            pe.setIndex(QStringLiteral("PELIST"));
            pe.moveLast();
            const QDate end = qvDateFromText(text(pe, "FEDATE"));
            if (end.isValid()) {
                const PeriodWeek week = cvlPeriodWeek(end);
                for (int i = 0; i < 7; ++i) strip_.dow[i] = week.dayName(i);
            }
        }
    } catch (const rt::db::Error&) {
        // The design names stay.
    }
}

void UsageModel::bindLine()
{
    const Recordset& u = t_.usage;
    f_ = {};
    if (!u.isOpen()) return;
    const auto field = [&u](const char* name) { return u[QString::fromLatin1(name)]; };
    f_.ettag = field("ETTAG");
    f_.eqtag = field("EQTAG");
    f_.cono = field("CONO");
    f_.jobno = field("JOBNO");
    f_.crew = field("CREW");
    for (int g = 0; g < 3; ++g) f_.code[g] = field(kCcField[g]);
    f_.catcode = field("CATCODE");
    f_.cattag = field("CATTAG");
    f_.subcat = field("SUBCAT");
    f_.sctag = field("SCTAG");
    f_.ratecode = field("RATECODE");
    f_.shiftcode = field("SHIFTCODE");
    f_.et = field("ET");
    f_.fdate = field("FDATE");
    f_.ldate = field("LDATE");
    f_.petag = field("PETAG");
    f_.dlotag = field("DLOTAG");
}

void UsageModel::bindBoxes()
{
    // Each field takes its line value, which Update (or AutoAdd) sets from the boxes.
    const struct {
        int box;
        const char* field;
        std::function<Value()> value;
    } fields[] = {
        {boxEQTAG, "EQTAG", [this] { return Value::longValue(eqTag_); }},
        {boxCONO, "CONO", [this] { return Value::integer(cono_); }},
        {boxJOBNO, "JOBNO", [this] { return Value(jobNo_); }},
        {boxCREW, "CREW", [this] { return Value::integer(crew_); }},
        {boxCOSTCODEA, "COSTCODEA", [this] { return Value(codes_[0]); }},
        {boxCOSTCODEB, "COSTCODEB", [this] { return Value(codes_[1]); }},
        {boxCOSTCODEC, "COSTCODEC", [this] { return Value(codes_[2]); }},
        {boxCATCODE, "CATCODE", [this] { return Value(catCode_); }},
        {boxSUBCAT, "SUBCAT", [this] { return Value(subcat_); }},
        {boxRATECODE, "RATECODE", [this] { return Value(rateCode_); }},
        {boxSHIFTCODE, "SHIFTCODE", [this] { return Value(shiftCode_); }},
        {boxET, "ET", [this] { return Value::single(hours_); }},
        {boxFDATE, "FDATE", [this] { return Value(fdate_); }},
    };
    const auto labelOf = [this](int box, const char* field) -> RecordBinding::Label {
        return [this, box, name = QString::fromLatin1(field)] { return boxLabel_ ? boxLabel_(box) : name; };
    };
    for (const auto& f : fields) {
        const int box = f.box;
        bound_[box] = line_.bind(
            {nullptr, [this, box] { return boxes_[box]; }, [this, box](const QString& t) { boxes_[box] = t; }},
            QString::fromLatin1(f.field), labelOf(box, f.field), {},
            [value = f.value](const QString&) { return value(); });
        drawn_.reads(QString::fromLatin1(f.field), labelOf(box, f.field));
    }
    // The page shows the tags' names and the period beside the current line; a downloaded line
    // is not deleted.
    drawn_.reads(QStringLiteral("CATTAG"), labelOf(boxCATCODE, "CATTAG"));
    drawn_.reads(QStringLiteral("SCTAG"), labelOf(boxSUBCAT, "SCTAG"));
    drawn_.reads(QStringLiteral("PETAG"), labelOf(boxFDATE, "PETAG"));
    drawn_.reads(QStringLiteral("DLOTAG"), RecordBinding::label(QStringLiteral("Downloaded")));
    // The tags and the date key follow from their boxes through the checks.
    line_.computed(QStringLiteral("CATTAG"), labelOf(boxCATCODE, "CATTAG"), {QStringLiteral("CATCODE")},
                   [this] { return Value::integer(catTag_); });
    line_.computed(QStringLiteral("SCTAG"), labelOf(boxSUBCAT, "SCTAG"), {QStringLiteral("SUBCAT")},
                   [this] { return Value::integer(scTag_); });
    line_.computed(QStringLiteral("PETAG"), labelOf(boxFDATE, "PETAG"), {QStringLiteral("FDATE")},
                   [this] { return Value::integer(peTag_); });
    line_.computed(QStringLiteral("LDATE"), labelOf(boxFDATE, "LDATE"), {QStringLiteral("FDATE")},
                   [this] { return Value(ldate_); });
    // A downloaded line takes no change but of its cost codes.
    line_.reads(QStringLiteral("DLOTAG"), RecordBinding::label(QStringLiteral("Downloaded")));
}

QString UsageModel::formatJob(const QString& text) const
{
    return qvFormatColumn(text, jobNoType_, jobNoSize_, false);
}

QString UsageModel::rateCodeName(const QString& rateCode)
{
    if (seekEq(t_.ratecodes, QStringLiteral("RATECODES"), {Value::integer(cono_), rateCode.toUpper()}))
        return text(t_.ratecodes, "RCNAME");
    return q(10);
}

}   // namespace rt::equipment
