// UsageModel, AutoAdd: the marked line copied to another equipment.
#include "equipment/usagemodel_p.h"

namespace rt::equipment {

using namespace usagedetail;

// ---- AutoAdd -------------------------------------------------------------------------------------

bool UsageModel::startAutoAdd(int mode)
{
    if (marked_ == kNone) {
        if (mode == 1)
            rt::ui::MsgBox(QStringLiteral("No Line to Copy. Move to Target Line and then \r\nPress Equals Sign Key to "
                                          "Select for Copy."),
                           rt::ui::vbCritical, QStringLiteral("Cannot Auto Add"));
        else
            rt::ui::MsgBox(QStringLiteral("The line to copy is currently Undefined. "), rt::ui::vbCritical,
                           QStringLiteral("Cannot AutoAdd."));
        return false;
    }
    // The entry will stand on the end row, so details and hours that belong to the current line
    // are taken off the screen first.
    clearLineDetails();
    clearWeekStrip();
    // From here until finishAutoAdd the model stays in Add mode with autoAdd_ non-zero; the mode
    // kept there decides later whether the hours come from the marked line (1) or from the box.
    autoAdd_ = mode;
    edit_.setMode(RecordMode::Add);
    downloaded_ = false;
    entryRow_ = endRow_;
    if (endRow_ == 0) clearAllRows();
    // Only the tag and hours boxes are blanked, because finishAutoAdd reads no others; the rest of
    // the new line comes from the marked line, the equipment row and the job's set-up.
    boxes_[boxEQTAG] = QString();
    boxes_[boxET] = QString();
    prevEqTag_ = 0;
    for (int f = boxEQTAG; f <= boxFDATE; ++f) enabled_[f] = true;
    return true;
}

// An empty title means no box is shown here, only the redraw that takes the entry off the page.
// The constant false lets a caller refuse and return in one statement.
bool UsageModel::refuseAutoAdd(const QString& title, const QString& text)
{
    if (!title.isEmpty()) rt::ui::MsgBox(text, rt::ui::vbCritical, title);
    drawGrid();
    return false;
}

bool UsageModel::finishAutoAdd()
{
    // The waiting state ends before any test, so a refusal further down leaves nothing pending and
    // a new attempt has to begin at startAutoAdd. Both texts are taken before closeEntry, so they
    // do not depend on what it leaves in the boxes.
    const int mode = autoAdd_;
    autoAdd_ = 0;
    const QString tagText = boxes_[boxEQTAG];
    const QString hoursText = boxes_[boxET];
    closeEntry();
    const QString crlf = QStringLiteral("\r\n");
    const QString badTag = QStringLiteral("Cannot AutoAdd. Invalid Tag Number");
    // Hours typed for the copy are a number or nothing is added.
    const auto typedHours = typedNumber(hoursText.left(6), rt::db::FieldType::Single);
    // Mode 1 ignores this box. Otherwise only the first six characters count, and the message
    // quotes the same six: "1234.567" is judged as "1234.5".
    if (mode != 1 && !typedHours)
        return refuseAutoAdd(QStringLiteral("Cannot AutoAdd. Invalid Hours"), invalidNumberMessage(hoursText.left(6)));

    // The tag is a Long: every equipment can be a target.
    const auto number = usageItemNumber(tagText);
    // A number below 1, such as 0, ends the copy without a box; text that yields no number falls
    // through to the message below.
    if (number && *number < 1) return refuseAutoAdd(QString(), QString());
    Recordset& e = t_.equipment;
    // The empty number is tested first, since the seek dereferences it. A successful seek leaves
    // the equipment table on the target's row, which the reads below rely on.
    if (!number || !seekEq(e, QStringLiteral("EQTAG"), {Value::longValue(*number)}))
        return refuseAutoAdd(badTag,
                             QStringLiteral("Cannot Find an Equipment Item with Tag Number: ") + tagText.trimmed());
    const std::int32_t target = *number;
    const std::int16_t eqCatTag = nc(e, "CATTAG").toInteger();
    const std::int16_t eqScTag = nc(e, "SCTAG").toInteger();
    const QString rate = text(e, "RATECODE");
    const QString shift = text(e, "SHIFTCODE");
    // The equipment's tags are turned into code texts because the marked line's company and job
    // may hold the same code under another tag. If the equipment's tag 12 has code "TRK" and that
    // job lists "TRK" as tag 40, the copy gets 40.
    const QString catCode = seekEq(t_.catcodes, QStringLiteral("CATTAG"), {Value::integer(eqCatTag)})
                                ? text(t_.catcodes, "CATCODE")
                                : blanks(6);
    const QString subcat = seekEq(t_.subcats, QStringLiteral("SCTAG"), {Value::integer(eqScTag)})
                               ? text(t_.subcats, "SUBCAT")
                               : blanks(6);

    Recordset& u = t_.usage;
    if (!qvGoToBookmark(u, marked_)) {
        // Another user deleted the marked line.
        marked_ = kNone;
        return refuseAutoAdd(QStringLiteral("Cannot AutoAdd."),
                             QStringLiteral("The line to copy is currently Undefined. "));
    }
    const std::int16_t cono = nc(f_.cono).toInteger();
    const QString jobNo = text(f_.jobno);
    if (!seekEq(t_.catcodes, QStringLiteral("CATCODES"), {Value::integer(cono), jobNo, catCode}))
        return refuseAutoAdd(QStringLiteral("Cannot AutoAdd. Invalid Category Code"),
                             QStringLiteral("Auto Add Feature copies Company and Job Numbers") + crlf +
                                 QStringLiteral("from the Line being copied. Category and Subcategory Codes") + crlf +
                                 QStringLiteral("are obtained from the defaults set in the Equipment file for") + crlf +
                                 QStringLiteral("the Equipment Number you have selected.") + crlf + crlf +
                                 QStringLiteral("Cannot find the Category Code: ") + catCode + crlf +
                                 QStringLiteral("for the Company/Job Number Pair."));
    const std::int16_t catTag = nc(t_.catcodes, "CATTAG").toInteger();
    // Subcategories are sought under the category tag just found for the job, not the one in the
    // equipment row, so this must follow the category lookup.
    if (!seekEq(t_.subcats, QStringLiteral("SUBCAT"), {Value::integer(catTag), subcat}))
        return refuseAutoAdd(QStringLiteral("Cannot AutoAdd. Invalid Subcategory Code"),
                             QStringLiteral("Cannot find Equipment Default Subcategory Code: ") + subcat + crlf +
                                 QStringLiteral("for Default Equipment Category Code: ") + catCode);
    const std::int16_t scTag = nc(t_.subcats, "SCTAG").toInteger();
    if (mode == 1 && !checkRatePair(scTag, rate, subcat)) return refuseAutoAdd(QString(), QString());

    // The copied codes take the set-up of the marked line's own job.
    u.setBookmark(marked_);
    const bool job = seekEq(t_.joblist, QStringLiteral("JOBLIST"), {Value::integer(cono), jobNo});
    // The values must keep the order in which LineCopy declares its members; codes and names stay
    // empty until the loop fills them. The zero fallback for hours is never reached in mode 2, as
    // missing hours were refused above.
    LineCopy copy{target, cono, jobNo, nc(f_.crew).toInteger(), catCode, catTag, subcat, scTag, rate, shift,
                  nc(f_.petag).toInteger(), text(f_.fdate), text(f_.ldate),
                  mode == 1 ? float(nc(f_.et).toDouble()) : float(typedHours.value_or(0))};
    const char* const types[3] = {"CCTYPEA", "CCTYPEB", "CCTYPEC"};
    const char* const sizes[3] = {"CCSIZEA", "CCSIZEB", "CCSIZEC"};
    for (int g = 0; g < 3; ++g) {
        QString type = job ? text(t_.joblist, types[g]).trimmed() : QString();
        int size = job ? nc(t_.joblist, sizes[g]).toInteger() : 0;
        // A job that is not found, or whose set-up is blank, still gets a usable format: type "C"
        // and size 15, the size groupSize_ also starts with.
        if (type.isEmpty()) type = QStringLiteral("C");
        if (size <= 0) size = 15;
        copy.codes[g] = qvFormatColumn(text(f_.code[g]), type, size, false);
        const char* const name = g == 0 ? "CCNAMEA" : g == 1 ? "CCNAMEB"
                                                             : "CCNAMEC";
        copy.names[g] = job ? text(t_.joblist, name).trimmed() : QString();
    }
    // The copy is written as an Update writes a line: its cross reference checked, a new usage
    // item number, the defaults row beside it, its cross reference held inside the write.
    copy_ = copy;
    etTag_ = 0;
    edit_.setMode(RecordMode::Add);
    const RecordEdit::Outcome done = edit_.update();
    // Mode and copy are put back whatever the outcome, before it is looked at; a copy_ left set
    // would still be there for the next ordinary Update, which shares these write hooks.
    edit_.setMode(RecordMode::View);
    copy_.reset();
    if (done != RecordEdit::Outcome::Done) return refuseAutoAdd(QString(), QString());
    return true;
}

}   // namespace rt::equipment
