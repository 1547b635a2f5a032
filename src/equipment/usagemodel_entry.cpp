// UsageModel, the entry: Add and Edit, the boxes' checks and the line's write.
#include "equipment/usagemodel_p.h"

namespace rt::equipment {

using namespace usagedetail;

// ---- the entry -----------------------------------------------------------------------------------

void UsageModel::add()
{
    const CommandReads reads(t_);
    // The new line takes the first free row; a full grid moves up one line first. Placed before
    // the line's values are set: a page read again shows its current line's.
    const auto placeEntry = [this] {
        // The first row with a blank tag column is taken: with rows 0 to 4 filled and more below,
        // entryRow_ becomes 5. Only when no row is blank does the code go on to shift the grid.
        entryRow_ = -1;
        for (int r = 0; r < kRows && entryRow_ < 0; ++r)
            if (rows_[std::size_t(r)][colEQTAG].trimmed().isEmpty()) entryRow_ = r;
        if (entryRow_ >= 0) return;
        // stepTo() overwrites top_, so the old top is kept for place_.moved(), which is told of
        // the shift only if the top really moved.
        const QString from = top_;
        const bool topMoved = stepTo(top_, true);
        // Right after an add the cursor is on no line: lines others added since can fill the
        // grid below the new one, and there is no current line to move with it.
        if (!hasCurrentLine() || !stepTo(current_, true)) current_ = kNone;
        if (topMoved) place_.moved(from, top_, 1);
        shiftRowsUp();
        showEndOfList(kRows - 1);
        entryRow_ = kRows - 1;
    };
    // A false result from keepingPage() means the row is placed by a direct call, so the entry has
    // its row before the fields below are set.
    if (!keepingPage(placeEntry)) placeEntry();
    forgetShown();
    downloaded_ = false;
    clearWeekStrip();
    clearLineDetails();
    // A new line starts from what lineSaved() kept of the last one: company, job, crew, period and
    // date. The tag is offered only under a filter, because then it is already known.
    boxes_[boxEQTAG] = filterState_ != 0 ? qvPadLong(filterTag_, 5) : blanks(5);
    boxes_[boxCONO] = qvPadInt(lastCono_, 2);
    boxes_[boxJOBNO] = lastJobNo_;
    boxes_[boxCREW] = qvPadInt(lastCrew_, 3);
    for (int f = boxCOSTCODEA; f <= boxCOSTCODEC; ++f) boxes_[f] = blanks(15);
    boxes_[boxCATCODE] = boxes_[boxSUBCAT] = blanks(6);
    boxes_[boxRATECODE] = blanks(1);
    boxes_[boxSHIFTCODE] = blanks(2);
    boxes_[boxET] = blanks(6);
    boxes_[boxFDATE] = lastDate_;
    labels_[QStringLiteral("lblDRCNAME")] = blanks(10);

    // etTag_ at 0 says that no usage item number has been drawn yet, which getNewItemNumber()
    // relies on. prevEqTag_ at 0 makes the first valid tag count as a change, so checkEQTAG()
    // brings in that equipment's assignment. Company and job start equal to their previous values,
    // so leaving those boxes untouched does not blank or refill what depends on them.
    etTag_ = eqTag_ = prevEqTag_ = 0;
    cono_ = prevCono_ = lastCono_;
    jobNo_ = prevJobNo_ = lastJobNo_;
    for (int g = 0; g < 3; ++g) {
        prevCostCode_[g] = blanks(15);
        // These names, type and size stand when the last job is blank or no longer found. A job
        // that is found replaces them through setJobGroups() below.
        groupName_[g] = QStringLiteral("Group %1 Cost Code").arg(QChar(u'A' + g));
        groupType_[g] = QStringLiteral("C");
        groupSize_[g] = 15;
    }
    // The job the new line shows is the line's job: its codes are typed, checked and stored in
    // that job's groups also when the user never goes through the job box.
    if (qvIsNotBlank(jobNo_) && seekEq(t_.joblist, QStringLiteral("JOBLIST"), {Value::integer(cono_), jobNo_})) {
        setJobGroups(true);
        for (int g = 0; g < 3; ++g) groupCaption_[g] = groupName_[g].isEmpty() ? kNone : groupName_[g];
    }
    catTag_ = prevCatTag_ = scTag_ = prevScTag_ = 0;
    catCode_ = prevCatCode_ = subcat_ = prevSubcat_ = blanks(6);
    rateCode_ = prevRateCode_ = kNone;
    shiftCode_ = blanks(2);
    // The period goes with the date put in the box above. A user who keeps that date need not pass
    // through its box: checkLine() refuses a line whose peTag_ is 0.
    peTag_ = prevPeTag_ = lastPE_;
    edit_.setMode(RecordMode::Add);
    for (int f = boxEQTAG; f <= boxFDATE; ++f) enabled_[f] = true;
    // The class, rate and shift boxes were opened by the loop before, so this one has to come
    // second to let ratesEnabled_ decide about them.
    for (int f = boxCATCODE; f <= boxSHIFTCODE; ++f) enabled_[f] = ratesEnabled_;
    labels_.remove(QStringLiteral("lblETTAG"));
    // The filter's tag is already in its box, so it is checked at once. This has to follow the
    // resets above, which would otherwise wipe the company, job, codes and class that the
    // equipment brings.
    if (filterState_ != 0) checkEQTAG();
    boxes_[boxET] = qvFormatNumber(Value::single(0), QStringLiteral("###.00"));
}

// Returns false, with no entry opened, when the current line cannot be reached. The record is
// taken before its fields are shown, and the boxes are filled before the mode changes.
bool UsageModel::edit()
{
    const CommandReads reads(t_);
    forgetShown();
    downloaded_ = false;
    if (!toCurrentLine()) return false;
    clearWeekStrip();
    // the line's name and its boxes read the same fields: a value that cannot be read told once
    const UnreadableToldOnce once;
    edit_.take(t_.usage);
    showLine();
    entryRow_ = currentRow_;
    edit_.setMode(RecordMode::Edit);
    // showLine() has made prevEqTag_ equal to the line's tag, so this check refreshes the
    // equipment's number and name but does not replace the line's own company, job or codes.
    if (filterState_ != 0) checkEQTAG();
    // Kept last, when the boxes are as Edit leaves them. The later checks and the save tell typed
    // boxes from untouched ones by this state.
    line_.keepShown();
    return true;
}

// Fills the variables from the fields first, then the boxes, then whatever hangs on the job, and
// last the previous values. Besides edit(), the showRow hook calls it, so it must work from the
// bound fields alone and not from anything typed.
void UsageModel::showLine()
{
    downloaded_ = nc(f_.dlotag).toLong() != 0;
    etTag_ = nc(f_.ettag).toLong();
    eqTag_ = nc(f_.eqtag).toLong();
    cono_ = nc(f_.cono).toInteger();
    jobNo_ = text(f_.jobno);
    crew_ = nc(f_.crew).toInteger();
    rateCode_ = text(f_.ratecode);
    shiftCode_ = text(f_.shiftcode);
    catTag_ = nc(f_.cattag).toInteger();
    scTag_ = nc(f_.sctag).toInteger();
    peTag_ = nc(f_.petag).toInteger();
    const Value hours = nc(f_.et);
    boxes_[boxEQTAG] = qvPadLong(eqTag_, 5);
    boxes_[boxCONO] = qvPadInt(cono_, 2);
    boxes_[boxJOBNO] = jobNo_;
    boxes_[boxCREW] = qvPadInt(crew_, 3);
    for (int g = 0; g < 3; ++g) boxes_[boxCOSTCODEA + g] = text(f_.code[g]);
    boxes_[boxCATCODE] = text(f_.catcode);
    boxes_[boxSUBCAT] = text(f_.subcat);
    boxes_[boxRATECODE] = rateCode_;
    boxes_[boxSHIFTCODE] = shiftCode_;
    boxes_[boxFDATE] = text(f_.fdate);
    boxes_[boxET] = qvFormatNumber(hours, QStringLiteral("###.00"));

    // The seek uses the company and job just read, and setJobGroups() reads the row it lands on.
    // Nothing may move t_.joblist between the two.
    const bool job = seekEq(t_.joblist, QStringLiteral("JOBLIST"), {Value::integer(cono_), jobNo_});
    setJobGroups(job);
    if (!job)
        for (int g = 0; g < 3; ++g) groupName_[g] = QStringLiteral("Group %1 (empty)").arg(QChar(u'A' + g));
    labels_[QStringLiteral("lblDRCNAME")] = rateCodeName(boxes_[boxRATECODE]);

    // The previous values are set to the stored ones so that the checks see no change in a box
    // left alone. With an older prevEqTag_, checkEQTAG() would take the line's tag for a new one
    // and overwrite its company, job and codes with those of the equipment.
    prevEqTag_ = eqTag_;
    prevCono_ = cono_;
    prevJobNo_ = jobNo_;
    prevCatTag_ = catTag_;
    prevScTag_ = scTag_;
    prevRateCode_ = rateCode_;
    prevPeTag_ = peTag_;
    catCode_ = prevCatCode_ = qvFormatColumn(boxes_[boxCATCODE], QStringLiteral("C"), 6, false);
    subcat_ = prevSubcat_ = qvFormatColumn(boxes_[boxSUBCAT], QStringLiteral("C"), 6, false);
    for (int g = 0; g < 3; ++g) prevCostCode_[g] = boxes_[boxCOSTCODEA + g].leftJustified(15);

    // A line with a download number has its boxes closed. The cost code boxes are left out here
    // because setJobGroups() has already opened or closed them by the job's groups.
    for (int f = boxEQTAG; f <= boxFDATE; ++f)
        if (f < boxCOSTCODEA || f > boxCOSTCODEC) enabled_[f] = !downloaded_;
    if (!downloaded_)
        for (int f = boxCATCODE; f <= boxSHIFTCODE; ++f) enabled_[f] = ratesEnabled_;
}

// Checks again the boxes that were typed in, and those that depend on them, after the record under
// the entry was read again. Each entry of the table names the boxes whose typing calls for its
// check.
void UsageModel::recheckShown()
{
    const auto typed = [this](std::initializer_list<int> fields) {
        return std::any_of(fields.begin(), fields.end(), [this](int f) { return typedBox(f); });
    };
    // The order follows the dependence: company, job, cost codes, category, subcategory, rate
    // code, because each check reads cono_, jobNo_ or catTag_ as the ones before left them. If
    // only the job was typed, the job, the three cost codes, the category and the subcategory are
    // checked, but not the tag, the company or the rate code.
    const struct {
        int box;
        bool again;
    } order[] = {
        {boxEQTAG, typed({boxEQTAG})},
        {boxCONO, typed({boxCONO})},
        {boxJOBNO, typed({boxCONO, boxJOBNO})},
        {boxCOSTCODEA, typed({boxCONO, boxJOBNO, boxCOSTCODEA})},
        {boxCOSTCODEB, typed({boxCONO, boxJOBNO, boxCOSTCODEB})},
        {boxCOSTCODEC, typed({boxCONO, boxJOBNO, boxCOSTCODEC})},
        {boxCATCODE, typed({boxCONO, boxJOBNO, boxCATCODE})},
        {boxSUBCAT, typed({boxCONO, boxJOBNO, boxCATCODE, boxSUBCAT})},
        {boxRATECODE, typed({boxCONO, boxCATCODE, boxSUBCAT, boxRATECODE})},
        {boxSHIFTCODE, typed({boxSHIFTCODE})},
        {boxFDATE, typed({boxFDATE})},
    };
    // While this is set, a check does not fill or blank other boxes: the equipment's assignment,
    // the job's defaults and the clearing after a company change are held back. Without it,
    // checking again would replace values the user typed or the line has stored.
    rechecking_ = true;
    for (const auto& c : order) {
        // a blank box left alone stays as it is stored
        if (!c.again || !enabled_[c.box] || (qvIsBlank(boxes_[c.box]) && !typedBox(c.box))) continue;
        // enter() makes the box's present value the previous one, so the check that follows finds
        // no change of company or job.
        if (c.box == boxCONO || c.box == boxJOBNO) enter(c.box);
        checkBox(c.box);
    }
    rechecking_ = false;
}

// The job's groups, flags and box enabling; off and "C"/15 when the job is not found.
void UsageModel::setJobGroups(bool found)
{
    // With found set, the caller must have just sought the job, because the groups are read from
    // the row where t_.joblist stands.
    const Recordset& j = t_.joblist;
    const char* const names[3] = {"CCNAMEA", "CCNAMEB", "CCNAMEC"};
    const char* const types[3] = {"CCTYPEA", "CCTYPEB", "CCTYPEC"};
    const char* const sizes[3] = {"CCSIZEA", "CCSIZEB", "CCSIZEC"};
    for (int g = 0; g < 3; ++g) {
        groupName_[g] = found ? text(j, names[g]).trimmed() : QString();
        groupType_[g] = found ? text(j, types[g]).trimmed() : QStringLiteral("C");
        groupSize_[g] = found ? nc(j, sizes[g]).toInteger() : 15;
        // A job that leaves a type blank or a size at 0 or below gets the same "C" and 15 as no
        // job at all. These become the format arguments for the cost codes, so they must be
        // usable.
        if (groupType_[g].isEmpty()) groupType_[g] = QStringLiteral("C");
        if (groupSize_[g] <= 0) groupSize_[g] = 15;
        // A job that names no group closes that group's box. Without a job all three stay open,
        // because nothing says which are used.
        enabled_[boxCOSTCODEA + g] = !found || !groupName_[g].isEmpty();
    }
    // These three decide what writeEquipment() carries into the equipment's row. With no job they
    // are false, so nothing is carried over from an earlier one.
    jobCC_ = found && nc(j, "UPDEMPCC").toBool();
    jobCW_ = found && nc(j, "UPDEMPCW").toBool();
    jobPC_ = found && nc(j, "UPDEMPPC").toBool();
}

// The collected refusals must go with the entry. checkLine() refuses whenever errors_ holds
// anything, so a leftover would block the next line for a box of this one.
void UsageModel::closeEntry()
{
    forgetShown();
    autoAdd_ = 0;
    edit_.setMode(RecordMode::View);
    errors_.clear();
    unread_.clear();
    downloaded_ = false;
    line_.clear();
}

// A job belongs to its company, so it is blanked first. The rechecks then seek the codes and the
// category under the new company and a blank job, and blank those not found there.
void UsageModel::companyChanged()
{
    jobNo_ = prevJobNo_ = blanks(jobNoSize_);
    labels_[QStringLiteral("lblJOBNAME")] = blanks(20);
    boxes_[boxJOBNO] = blanks(jobNoSize_);
    recheckCostCodes();
    recheckCategory();
}

// Keeps a code that is also listed under the present cono_ and jobNo_, and blanks the others. Both
// must be set before the call.
void UsageModel::recheckCostCodes()
{
    for (int g = 0; g < 3; ++g) {
        Recordset& list = g == 0 ? t_.ccalist : g == 1 ? t_.ccblist
                                                       : t_.ccclist;
        if (!seekEq(list, QString::fromLatin1(kCcList[g]), {Value::integer(cono_), jobNo_, boxes_[boxCOSTCODEA + g]}))
            boxes_[boxCOSTCODEA + g] = blanks(15);
    }
}

// The same code can carry another tag under another job, so the tag is read afresh. It must be
// settled before recheckSubcategory(), which seeks under catTag_; a category not found leaves that
// at 0.
void UsageModel::recheckCategory()
{
    if (seekEq(t_.catcodes, QStringLiteral("CATCODES"), {Value::integer(cono_), jobNo_, boxes_[boxCATCODE].left(6)})) {
        catTag_ = prevCatTag_ = nc(t_.catcodes, "CATTAG").toInteger();
    } else {
        catTag_ = prevCatTag_ = 0;
        boxes_[boxCATCODE] = prevCatCode_ = blanks(6);
        labels_[QStringLiteral("lblCATNAME")] = blanks(20);
    }
    recheckSubcategory();
}

void UsageModel::recheckSubcategory()
{
    labels_[QStringLiteral("lblDRCNAME")] = blanks(10);
    // The key is exactly six characters: "AB" gets four spaces behind it, and anything longer is
    // cut.
    const QString code = boxes_[boxSUBCAT].leftJustified(6, QLatin1Char(' '), true);
    if (seekEq(t_.subcats, QStringLiteral("SUBCAT"), {Value::integer(catTag_), code})) {
        scTag_ = prevScTag_ = nc(t_.subcats, "SCTAG").toInteger();
        labels_[QStringLiteral("lblSCNAME")] = text(t_.subcats, "SCNAME");
    } else {
        scTag_ = prevScTag_ = 0;
        boxes_[boxSUBCAT] = prevSubcat_ = blanks(6);
        labels_[QStringLiteral("lblSCNAME")] = blanks(20);
    }
}

// Rate and shift code go together: a blank rate code takes the shift code with it, here and in
// checkBox().
void UsageModel::clearRateAndShift()
{
    rateCode_ = prevRateCode_ = boxes_[boxRATECODE] = blanks(1);
    shiftCode_ = boxes_[boxSHIFTCODE] = blanks(2);
}

// Called when a box is entered, before typing. The value kept here is what checkBox() compares
// with to see a change, and what lookup() puts back when its search ends without a choice.
void UsageModel::enter(int field)
{
    switch (field) {
    case boxCONO: prevCono_ = smallOf(boxes_[boxCONO]); break;
    case boxJOBNO: prevJobNo_ = formatJob(boxes_[boxJOBNO]); break;
    case boxCATCODE: prevCatCode_ = boxes_[boxCATCODE].left(6); break;
    case boxSUBCAT: prevSubcat_ = boxes_[boxSUBCAT].left(6); break;
    case boxRATECODE: prevRateCode_ = boxes_[boxRATECODE]; break;
    default: break;
    }
}

// The check of one box as the user leaves it. The result is the box to jump to, or 0 for no jump.
// A list that cannot be read is told and flagged here and not passed on; the box then stays in
// unread_ so that the Update tries it again.
int UsageModel::check(int field)
{
    try {
        const int jump = checkBox(field);
        // Reached only when the check ran through without a database error, even if it refused the
        // value: the box has then been judged.
        unread_.remove(field);
        return jump;
    } catch (const rt::db::Error& e) {
        checkUnread(field, e);
        const bool locked = rt::db::lockedByOthers(e);
        rt::ui::MsgBox(errors_.value(field), locked ? rt::ui::vbExclamation : rt::ui::vbCritical,
                       locked ? QStringLiteral("Locked by Another User") : QStringLiteral("Error"));
        return 0;
    }
}

QString UsageModel::unreadMessage(int field, const rt::db::Error& e) const
{
    QString list;
    switch (field) {
    case boxEQTAG: list = QStringLiteral("Equipment"); break;
    case boxCONO: list = QStringLiteral("Company"); break;
    case boxJOBNO: list = QStringLiteral("Job"); break;
    case boxCOSTCODEA:
    case boxCOSTCODEB:
    case boxCOSTCODEC: {
        const int g = field - boxCOSTCODEA;
        // A group without a name is called by its letter: for group 1 the message reads "The Cost
        // Code B List ...".
        list = groupName_[g].trimmed().isEmpty() ? QStringLiteral("Cost Code ") + QLatin1Char(char('A' + g))
                                                 : groupName_[g].trimmed();
        break;
    }
    case boxCATCODE: list = QStringLiteral("Category"); break;
    case boxSUBCAT: list = QStringLiteral("Subcategory"); break;
    case boxRATECODE: list = QStringLiteral("Rate Code"); break;
    case boxFDATE: list = QStringLiteral("Period Ending"); break;
    default: list = QStringLiteral("Usage"); break;
    }
    list = QStringLiteral("The ") + list + QStringLiteral(" List");
    if (rt::db::lockedByOthers(e)) return list + QStringLiteral(" is locked by another user. Try again in a moment.");
    return list + QStringLiteral(" could not be read: ") + e.description;
}

void UsageModel::checkUnread(int field, const rt::db::Error& e)
{
    // The field is remembered as well as flagged. checkLine() looks in unread_ before it reports a
    // missing period, so the message that the list could not be read is not replaced by one saying
    // that no period was found.
    unread_.insert(field);
    flag(field, unreadMessage(field, e));
    // no period stays taken from a date the check could not look up
    if (field == boxFDATE) {
        peTag_ = prevPeTag_ = 0;
        labels_[QStringLiteral("lblPETEXTDATE")] = q(30);
    }
}

// Gives the checks that failed on a read another try before the line is judged. One list that
// still cannot be read does not stop the others.
void UsageModel::recheckUnread()
{
    if (unread_.isEmpty()) return;
    // The loop works on a copy because it removes from unread_ and checkUnread() inserts into it.
    // Sorting puts the fields in box order, which the set itself does not promise.
    QList<int> fields(unread_.cbegin(), unread_.cend());
    std::sort(fields.begin(), fields.end());
    rechecking_ = true;
    for (int field : fields) {
        try {
            checkBox(field);
            unread_.remove(field);
        } catch (const rt::db::Error& e) {
            // told by the error list of the Update
            checkUnread(field, e);
        }
    }
    rechecking_ = false;
}

int UsageModel::checkBox(int field)
{
    // Database errors pass through to the caller: check() shows them, recheckUnread() only flags
    // them. The return value is 0 except for the "*" shortcuts in the hours and date boxes, which
    // send the cursor on.
    const CommandReads reads(t_);
    switch (field) {
    case boxEQTAG:
        checkEQTAG();
        break;
    case boxCONO: {
        const QString refusal = companyRefusal();
        if (qvIsBlank(boxes_[boxCONO])) {
            // An emptied company takes the job and the codes that hang on it along, and is still
            // refused below.
            cono_ = prevCono_ = 0;
            if (!rechecking_) companyChanged();
        } else if (typedInteger(boxes_[boxCONO])) {
            // cono_ follows the box even when the company is not found, but the job is given up
            // only for a company that exists and differs. With 1 before, typing an unknown 99
            // flags the box and keeps the job; typing a known 2 blanks the job.
            cono_ = smallOf(boxes_[boxCONO]);
            if (refusal.isEmpty() && cono_ != prevCono_) {
                prevCono_ = cono_;
                if (!rechecking_) companyChanged();
            }
        }
        if (refusal.isEmpty()) {
            clear(boxCONO);
        } else {
            flag(boxCONO, refusal);
            // a company refused names none: no other company's name stays beside it
            if (qvIsNotBlank(boxes_[boxCONO])) labels_[QStringLiteral("lblCONAME")] = q(30);
        }
        break;
    }
    case boxJOBNO: {
        jobNo_ = formatJob(boxes_[boxJOBNO]);
        const QString refusal = jobRefusal();
        if (!refusal.isEmpty()) {
            flag(boxJOBNO, refusal);
            if (qvIsNotBlank(boxes_[boxJOBNO])) labels_[QStringLiteral("lblJOBNAME")] = q(30);
            // An emptied job is treated like a change of company, which blanks the codes not
            // listed without a job. A job typed but not found only loses the group names, so the
            // typed codes stay for a corrected number.
            if (qvIsBlank(boxes_[boxJOBNO]))
                companyChanged();
            else
                for (auto& n : groupName_) n = kNone;
            break;
        }
        // jobRefusal() has just left t_.joblist on the job's row, and this call and the reads
        // after it depend on that.
        setJobGroups(true);
        jobNo_ = text(t_.joblist, "JOBNO");
        labels_[QStringLiteral("lblJOBNAME")] = text(t_.joblist, "JOBNAME");
        // The defaults come in only when the job differs from the one before. Otherwise passing
        // through the box again would overwrite codes typed since.
        if (prevJobNo_ != jobNo_) {
            prevJobNo_ = jobNo_;
            if (!rechecking_) fillFromDefaults();
        }
        for (int g = 0; g < 3; ++g) groupCaption_[g] = groupName_[g].isEmpty() ? kNone : groupName_[g];
        clear(boxJOBNO);
        break;
    }
    case boxCOSTCODEA:
    case boxCOSTCODEB:
    case boxCOSTCODEC:
        checkCostCode(field - boxCOSTCODEA);
        break;
    case boxCATCODE: {
        if (qvIsBlank(boxes_[boxCATCODE])) {
            labels_[QStringLiteral("lblCATNAME")] = q(30);
            flag(boxCATCODE, QStringLiteral("Category Code is Empty."));
            break;
        }
        boxes_[boxCATCODE] = qvFormatColumn(boxes_[boxCATCODE].toUpper(), QStringLiteral("C"), 6, false);
        const QString refusal = categoryRefusal();
        if (refusal.isEmpty()) {
            catTag_ = nc(t_.catcodes, "CATTAG").toInteger();
            labels_[QStringLiteral("lblCATNAME")] = text(t_.catcodes, "CATNAME");
            // The subcategory is looked up again only under another category tag, because
            // subcategories are sought by that tag and not by the category's code.
            if (catTag_ != prevCatTag_) {
                prevCatTag_ = catTag_;
                prevCatCode_ = text(t_.catcodes, "CATCODE");
                if (!rechecking_) recheckSubcategory();
            }
            clear(boxCATCODE);
        } else {
            labels_[QStringLiteral("lblCATNAME")] = q(30);
            flag(boxCATCODE, refusal);
        }
        break;
    }
    case boxSUBCAT: {
        if (qvIsBlank(boxes_[boxSUBCAT])) {
            labels_[QStringLiteral("lblSCNAME")] = q(30);
            flag(boxSUBCAT, QStringLiteral("Subcategory Code is Empty."));
            break;
        }
        // The code is raised to capitals and formatted in the box before the seek, so what is
        // looked up is what the user sees. The seek runs under catTag_, so the category's check
        // has to come first.
        boxes_[boxSUBCAT] = qvFormatColumn(boxes_[boxSUBCAT].toUpper(), QStringLiteral("C"), 6, false);
        const QString refusal = subcategoryRefusal();
        if (refusal.isEmpty()) {
            scTag_ = prevScTag_ = nc(t_.subcats, "SCTAG").toInteger();
            labels_[QStringLiteral("lblSCNAME")] = text(t_.subcats, "SCNAME");
            clear(boxSUBCAT);
        } else {
            labels_[QStringLiteral("lblSCNAME")] = q(30);
            flag(boxSUBCAT, refusal);
        }
        break;
    }
    case boxRATECODE: {
        if (qvIsBlank(boxes_[boxRATECODE])) {
            clearRateAndShift();
            break;
        }
        rateCode_ = boxes_[boxRATECODE] = boxes_[boxRATECODE].toUpper();
        if (const QString refusal = rateCodeRefusal(); !refusal.isEmpty()) {
            labels_[QStringLiteral("lblDRCNAME")] = q(6);
            flag(boxRATECODE, refusal);
            break;
        }
        labels_[QStringLiteral("lblDRCNAME")] = text(t_.ratecodes, "RCNAME");
        if (rateCode_ != prevRateCode_) prevRateCode_ = text(t_.ratecodes, "RATECODE");
        // A rate code known to the company is not enough: the subcategory must also have a rate
        // under it. The pair is sought by scTag_, so the subcategory has to be settled before.
        if (checkRatePair(scTag_, rateCode_, boxes_[boxSUBCAT])) {
            clear(boxRATECODE);
        } else {
            labels_[QStringLiteral("lblDRCNAME")] = q(6);
            flag(boxRATECODE, QStringLiteral("Cannot Find Rates for SubCategory/RateCode Pair."));
        }
        break;
    }
    case boxSHIFTCODE: {
        if (!qvIsBlank(boxes_[boxSHIFTCODE])) {
            // Raised to capitals before the comparison, so "ds" is accepted as "DS". An empty
            // shift code passes.
            shiftCode_ = boxes_[boxSHIFTCODE] = boxes_[boxSHIFTCODE].toUpper();
            if (shiftCode_ != QLatin1String("SS") && shiftCode_ != QLatin1String("DS") &&
                shiftCode_ != QLatin1String("SB")) {
                flag(boxSHIFTCODE, QStringLiteral("Shift Code Must be SS (Single Shift), DS (Double Shift) or SB "
                                                  "(Standby) or empty."));
                break;
            }
        }
        clear(boxSHIFTCODE);
        break;
    }
    case boxCREW:
        checkNumberBox(boxCREW);
        break;
    case boxET:
        // A "*" instead of hours is no number: it empties the box and sends the cursor back to the
        // first cost code, without a check.
        if (boxes_[boxET] == QLatin1String("*")) {
            boxes_[boxET] = blanks(6);
            return boxCOSTCODEA;
        }
        checkNumberBox(boxET);
        break;
    case boxFDATE: {
        // A "*" repeats the date of the last line saved and goes on to the hours. It has to be
        // noted before the box is overwritten, and the jump follows the star alone, whatever
        // checkFDATE() finds.
        const bool star = boxes_[boxFDATE] == QLatin1String("*");
        if (star) boxes_[boxFDATE] = lastDate_;
        checkFDATE();
        return star ? boxET : 0;
    }
    default:
        break;
    }
    return 0;
}

bool UsageModel::checkNumberBox(int field)
{
    // The crew is stored as an Integer, the hours as a Single.
    const auto type = field == boxET ? rt::db::FieldType::Single : rt::db::FieldType::Integer;
    // Only the first six characters of the hours count, as in takeLineValues(), so the check
    // judges the text that is stored. "1234.567" is judged as "1234.5".
    const QString typed = field == boxET ? boxes_[field].left(6) : boxes_[field];
    if (!typedNumber(typed, type)) {
        flag(field, invalidNumberMessage(typed));
        return false;
    }
    clear(field);
    return true;
}

bool UsageModel::checkEQTAG()
{
    QString& b = boxes_[boxEQTAG];
    // A "+" stands for the tag of the last line saved. It is replaced in the box itself, before
    // tagRefusal() reads that box.
    if (b.trimmed() == QLatin1String("+")) b = qvPadLong(lastEqTag_, 5);
    const QString refusal = tagRefusal();
    if (qvIsBlank(b)) {
        eqTag_ = prevEqTag_ = 0;
        labels_[QStringLiteral("lblRNAME")] = q(30);
    } else if (!refusal.isEmpty()) {
        labels_[QStringLiteral("lblEQNO")] = q(10);
        labels_[QStringLiteral("lblRNAME")] = q(30);
        // A number that names no equipment is kept in eqTag_ and told at once. Text that is no
        // number is only flagged, and eqTag_ stays as it was.
        if (typedLong(b)) {   // a number that names no equipment
            eqTag_ = wholeOf(b);
            rt::ui::MsgBox(refusal, rt::ui::vbCritical);
        }
    }
    if (!refusal.isEmpty()) {
        flag(boxEQTAG, refusal);
        return false;
    }
    // With no refusal, tagRefusal() has left t_.equipment on the row of this tag, and all reads
    // below rest on that.
    Recordset& e = t_.equipment;
    eqTag_ = nc(e, "EQTAG").toLong();
    labels_[QStringLiteral("lblEQNO")] = text(e, "EQNO");
    labels_[QStringLiteral("lblRNAME")] = text(e, "RNAME");
    // Checking again must not count as a change of equipment, so the block below is skipped and
    // the line keeps its own assignment.
    if (rechecking_) prevEqTag_ = eqTag_;
    // Another equipment brings its own company, job, cost codes, class and rate code. Typing 125
    // on a new line fills them in; leaving the box again with 125 still in it changes nothing, so
    // edits made since are kept.
    if (eqTag_ != prevEqTag_) {
        prevEqTag_ = eqTag_;
        cono_ = nc(e, "CONO").toInteger();
        boxes_[boxCONO] = qvPadInt(cono_, 2);
        jobNo_ = boxes_[boxJOBNO] = formatJob(text(e, "JOBNO"));
        for (int g = 0; g < 3; ++g) boxes_[boxCOSTCODEA + g] = text(e, kCcField[g]);
        catTag_ = nc(e, "CATTAG").toInteger();
        scTag_ = nc(e, "SCTAG").toInteger();
        const QString rate = text(e, "RATECODE");
        labels_[QStringLiteral("lblCONAME")] = seekEq(t_.colist, QStringLiteral("CONO"), {Value::integer(cono_)})
                                                   ? text(t_.colist, "CONAME")
                                                   : q(30);
        const bool job = seekEq(t_.joblist, QStringLiteral("JOBLIST"), {Value::integer(cono_), jobNo_});
        labels_[QStringLiteral("lblJOBNAME")] = job ? text(t_.joblist, "JOBNAME") : q(30);
        const char* const names[3] = {"CCNAMEA", "CCNAMEB", "CCNAMEC"};
        for (int g = 0; g < 3; ++g) groupCaption_[g] = job ? text(t_.joblist, names[g]) : blanks(15);
        showClassOfTags();
        labels_[QStringLiteral("lblPETEXTDATE")] =
            seekEq(t_.pelist, QStringLiteral("PETAG"), {Value::integer(peTag_)}) ? text(t_.pelist, "TDATE") : q(30);
        // The previous values follow what was just filled in. Otherwise the checks of the company
        // and job boxes would see a change and blank the job or pull in the defaults over the
        // equipment's own values.
        prevCono_ = cono_;
        prevJobNo_ = jobNo_;
        prevCatTag_ = catTag_;
        prevScTag_ = scTag_;
        prevCatCode_ = boxes_[boxCATCODE];
        prevSubcat_ = boxes_[boxSUBCAT];
        rateCode_ = boxes_[boxRATECODE] = rate;
        labels_[QStringLiteral("lblDRCNAME")] = rateCodeName(rate);
    }
    clear(boxEQTAG);
    return true;
}

// Like the other refusal methods, it returns an empty string when the box passes and touches no
// box, label or flag, so it can be asked again during the save. A successful seek leaves the table
// on the row found, which checkEQTAG() then reads.
QString UsageModel::tagRefusal()
{
    const QString& b = boxes_[boxEQTAG];
    if (qvIsBlank(b)) return QStringLiteral("Tag Number is Zero.");
    if (!typedLong(b)) return invalidNumberMessage(b);
    if (!seekEq(t_.equipment, QStringLiteral("EQTAG"), {Value::longValue(wholeOf(b))}))
        return QStringLiteral("Cannot Find Tag Number: ") + b.trimmed();
    return {};
}

// The class and rate code boxes name their rows, or nothing when blank (their checks say
// whether blank will do).
QString UsageModel::categoryRefusal()
{
    const QString code = qvFormatColumn(boxes_[boxCATCODE].toUpper(), QStringLiteral("C"), 6, false);
    // A blank code returns before the seek, so an empty result alone does not mean that
    // t_.catcodes stands on a matching row. checkBox() has ruled out blank before it reads CATTAG.
    if (qvIsBlank(code) || seekEq(t_.catcodes, QStringLiteral("CATCODES"), {Value::integer(cono_), jobNo_, code}))
        return {};
    return QStringLiteral("Cannot Find Category Code: ") + code.left(6);
}

QString UsageModel::subcategoryRefusal()
{
    const QString code = qvFormatColumn(boxes_[boxSUBCAT].toUpper(), QStringLiteral("C"), 6, false);
    if (qvIsBlank(code) || seekEq(t_.subcats, QStringLiteral("SUBCAT"), {Value::integer(catTag_), code})) return {};
    return QStringLiteral("Cannot Find Subcategory Code: ") + code;
}

QString UsageModel::rateCodeRefusal()
{
    // Rate codes are kept by company, and the seek takes cono_, not the box. It must already hold
    // the line's company.
    const QString code = boxes_[boxRATECODE].toUpper();
    if (qvIsBlank(code) || seekEq(t_.ratecodes, QStringLiteral("RATECODES"), {Value::integer(cono_), code})) return {};
    return QStringLiteral("Cannot Find Rate Code: ") + code;
}

// Asks a box's refusal once more for heldInside(). Shift code, crew and hours name no row in
// another table, so they have nothing to lose and return empty.
QString UsageModel::heldRefusal(int box)
{
    switch (box) {
    case boxEQTAG: return tagRefusal();
    case boxCONO: return companyRefusal();
    case boxJOBNO: return jobRefusal();
    case boxCOSTCODEA:
    case boxCOSTCODEB:
    case boxCOSTCODEC: return costCodeRefusal(box - boxCOSTCODEA);
    case boxCATCODE: return categoryRefusal();
    case boxSUBCAT: return subcategoryRefusal();
    case boxRATECODE: return rateCodeRefusal();
    case boxFDATE: return periodRefusal();
    default: return {};
    }
}

QString UsageModel::companyRefusal()
{
    // Reads the box itself and not cono_, so the answer does not depend on whether the company's
    // check has run.
    const QString& b = boxes_[boxCONO];
    if (qvIsBlank(b)) return QStringLiteral("Company Number is Zero.");
    if (!typedInteger(b)) return invalidNumberMessage(b);
    if (!seekEq(t_.colist, QStringLiteral("CONO"), {Value::integer(smallOf(b))}))
        return QStringLiteral("Cannot Find Company Number: ") + b.left(2);
    return {};
}

// Unlike the company's refusal, this one rests on cono_, which must match the company box before
// the call. On success t_.joblist stands on the job, ready for setJobGroups().
QString UsageModel::jobRefusal()
{
    const QString& b = boxes_[boxJOBNO];
    if (qvIsBlank(b)) return QStringLiteral("Job Number is Empty.");
    if (!seekEq(t_.joblist, QStringLiteral("JOBLIST"), {Value::integer(cono_), formatJob(b)}))
        return QStringLiteral("Cannot Find Job Number: ") + b;
    return {};
}

bool UsageModel::checkCostCode(int group)
{
    const int field = boxCOSTCODEA + group;
    if (qvIsBlank(boxes_[field])) return true;
    // The box is rewritten in the type and size of its group, so the groups must be those of the
    // present job. The same text is then sought and stored.
    boxes_[field] = qvFormatColumn(boxes_[field], groupType_[group], groupSize_[group], false);
    if (const QString refusal = costCodeRefusal(group); !refusal.isEmpty()) {
        flag(field, refusal);
        return false;
    }
    clear(field);
    return true;
}

// A cost code box names a code of the company and job boxes' job, or nothing when blank.
QString UsageModel::costCodeRefusal(int group)
{
    // Company and job come from their boxes, not from cono_ and jobNo_. The code is formatted here
    // as well, because heldRefusal() calls this without checkCostCode() before it.
    const QString code = qvFormatColumn(boxes_[boxCOSTCODEA + group], groupType_[group], groupSize_[group], false);
    Recordset& list = group == 0 ? t_.ccalist : group == 1 ? t_.ccblist
                                                           : t_.ccclist;
    if (qvIsBlank(code) || seekEq(list, QString::fromLatin1(kCcList[group]),
                                  {Value::integer(smallOf(boxes_[boxCONO])), formatJob(boxes_[boxJOBNO]), code}))
        return {};
    return QStringLiteral("Cannot Find ") + groupName_[group].trimmed() + QStringLiteral(": ") + code.trimmed();
}

// The period ending the date's check found is still there (none found: the save refuses before).
// The check's own seek first, on the index it keeps current; by its tag where the line took the
// period otherwise (or the seek finds another).
QString UsageModel::periodRefusal()
{
    if (peTag_ == 0) return {};
    if (!peKey_.isEmpty() && seekEq(t_.pelist, QStringLiteral("PELIST"), {peKey_}) &&
        nc(t_.pelist, "PETAG").toInteger() == peTag_)
        return {};
    if (seekEq(t_.pelist, QStringLiteral("PETAG"), {Value::integer(peTag_)})) return {};
    return QStringLiteral("Cannot Find a Period Ending Entry for: ") + boxes_[boxFDATE].trimmed();
}

bool UsageModel::checkRatePair(std::int16_t scTag, const QString& rateCode, const QString& subcat)
{
    // On failure this shows its own message; the caller still has to flag the box so that the
    // Update is refused.
    if (seekEq(t_.scrates, QStringLiteral("SCRATES"), {Value::integer(scTag), rateCode})) return true;
    rt::ui::MsgBox(QStringLiteral("Cannot Find the Rate Code: ") + rateCode + QStringLiteral("\r\n for Subcategory: ") +
                       subcat.trimmed(),
                   rt::ui::vbCritical, QStringLiteral("Cannot Find Code"));
    return false;
}

bool UsageModel::checkFDATE()
{
    const QString typed = boxes_[boxFDATE];
    if (qvIsBlank(typed)) {
        // An empty date is let through here, so the user can leave the box, but it takes the
        // period away. checkLine() refuses the line as long as peTag_ is 0.
        peTag_ = prevPeTag_ = 0;
        labels_[QStringLiteral("lblPETEXTDATE")] = blanks(30);
        return true;
    }
    QDate date = qvDateFromText(qvFormatDate(typed, 0, 0));
    if (!date.isValid()) {
        // A date that no calendar has (02/31) is refused as a date, not as a missing period.
        labels_[QStringLiteral("lblPETEXTDATE")] = q(30);
        flag(boxFDATE, qvInvalidDateMessage(typed));
        return false;
    }
    // Looks for a period ending on the date itself or on one of the six days after it, and takes
    // the first it meets. A date three days before a period ending is found on the fourth seek;
    // one seven days before it is not reached and is refused.
    for (int i = 0; i < 7; ++i, date = date.addDays(1)) {
        const QString key = date.toString(QStringLiteral("yyyyMMdd"));
        if (seekEq(t_.pelist, QStringLiteral("PELIST"), {key})) {
            peTag_ = prevPeTag_ = nc(t_.pelist, "PETAG").toInteger();
            // The key that matched is kept, so that periodRefusal() can repeat this very seek
            // during the save.
            peKey_ = key;
            labels_[QStringLiteral("lblPETEXTDATE")] = text(t_.pelist, "TDATE");
            clear(boxFDATE);
            return true;
        }
    }
    labels_[QStringLiteral("lblPETEXTDATE")] = q(30);
    flag(boxFDATE, QStringLiteral("Cannot Find a Period Ending Entry for: ") + typed.trimmed());
    return false;
}

// Looks up the row kept for this equipment, company and job, which writeDefaults() stores with
// each line. eqTag_, cono_ and jobNo_ must be current, since they form the key.
void UsageModel::fillFromDefaults()
{
    Recordset& d = t_.defaults;
    const QString found = qvSeek(d, QStringLiteral("ETDEFAULTS"),
                                 {{Value::longValue(eqTag_), d[QStringLiteral("EQTAG")]},
                                  {Value::integer(cono_), d[QStringLiteral("CONO")]},
                                  {jobNo_, d[QStringLiteral("JOBNO")]}});
    if (found.isEmpty()) {
        for (int f = boxCOSTCODEA; f <= boxCOSTCODEC; ++f) boxes_[f] = blanks(15);
        boxes_[boxCATCODE] = boxes_[boxSUBCAT] = blanks(6);
        boxes_[boxRATECODE] = blanks(1);
        boxes_[boxSHIFTCODE] = blanks(2);
        labels_[QStringLiteral("lblDRCNAME")] = blanks(10);
        // Run after the boxes are blanked, so that the tags, names and previous values do not stay
        // behind from the job before.
        recheckCostCodes();
        recheckCategory();
        clearRateAndShift();
        return;
    }
    for (int g = 0; g < 3; ++g) boxes_[boxCOSTCODEA + g] = text(d, kCcField[g]);
    catTag_ = nc(d, "CATTAG").toInteger();
    scTag_ = nc(d, "SCTAG").toInteger();
    crew_ = nc(d, "CREW").toInteger();
    rateCode_ = text(d, "RATECODE");
    shiftCode_ = text(d, "SHIFTCODE");
    labels_[QStringLiteral("lblDRCNAME")] = rateCodeName(boxes_[boxRATECODE]);
    // Turns the tags just read into codes and names, so it has to come after catTag_ and scTag_
    // are set.
    showClassOfTags();
}

// Draws a number only while etTag_ is 0. An Update that was refused and is tried again keeps the
// number it already has, and a stored line keeps its own. prepareAdd treats a result of 0 as a
// failure.
std::int32_t UsageModel::getNewItemNumber()
{
    // through the window's own session of the site's file, which holds the counter
    if (etTag_ == 0) etTag_ = drawUsageTag(dataPath_, &t_.site);
    return etTag_;
}

RecordEdit::Hooks UsageModel::entryHooks()
{
    // The hooks work on the model's own members through this, so the model must outlive them. When
    // copy_ is set the line comes from AutoAdd: the values are taken from the copy, and the boxes
    // are neither checked nor read.
    RecordEdit::Hooks h;
    h.name = [this](Recordset&) { return QStringLiteral("Usage line ") + QString::number(nc(f_.ettag).toLong()); };
    h.showRow = [this](Recordset&) { showLine(); };
    h.reloaded = [this] { labels_[QStringLiteral("lblDRCNAME")] = rateCodeName(boxes_[boxRATECODE]); };
    // AutoAdd's copy was judged by its own checks before
    h.checks = [this](bool reloaded) { return copy_ || checkLine(reloaded); };
    h.validate = [this] {
        // Without a verify_ function the combination passes. A refusal leaves focus_ at 0, because
        // the combination as a whole is at fault and no single box.
        if (!verify_ || (copy_ ? verify_(copy_->cono, copy_->jobNo, copy_->codes, copy_->names)
                               : verify_(cono_, jobNo_, codes_, groupName_)))
            return true;
        focus_ = 0;
        return false;
    };
    h.prepareAdd = [this] {
        if (etTag_ != 0 || getNewItemNumber() != 0) return true;
        focus_ = boxEQTAG;
        return false;
    };
    h.writeRow = [this](Recordset& u, bool adding) {
        // This sets codes_ and the other members that line_.write() and, after it, the dependents'
        // hook use. Writing first would store the values of whatever line was handled before.
        takeLineValues();
        // a new line's usage item number and download number (0), and the fields of the bound boxes
        if (adding) {
            u[QStringLiteral("ETTAG")].setValue(Value::longValue(etTag_));
            u[QStringLiteral("DLOTAG")].setValue(Value::longValue(0));
        }
        line_.write(u, adding);
    };
    h.holdsInside = [this](Recordset&) { return heldInside(); };
    h.writeDependents = [this](Recordset&, bool) {
        // the equipment's assignment follows a line typed, not a copy
        if (!copy_) writeEquipment(codes_);
        // The defaults row is written for typed lines and for copies alike, from the same codes_
        // as the line.
        writeDefaults(codes_);
    };
    h.saved = [this](bool adding) { lineSaved(adding); };
    h.handBackFailed = [this](const rt::db::Error& e) { handBackFailed(e); };
    return h;
}

RecordEdit::Hooks UsageModel::deletionHooks()
{
    RecordEdit::Hooks h;
    h.mayDelete = [](Recordset& u) {
        // A line with a download number may not be deleted, the same mark that closes its boxes in
        // showLine().
        const std::int32_t dlo = nc(u, "DLOTAG").toLong();
        if (dlo == 0) return true;
        rt::ui::MsgBox(QStringLiteral("No Deletion Allowed. This Item has been Downloaded. D/L #: ") +
                           QString::number(dlo),
                       rt::ui::vbCritical, QStringLiteral("Cannot Delete"));
        return false;
    };
    h.deleteRecord = [](Recordset& u) { u.remove(); };
    return h;
}

// Collects the refusals of all boxes and shows them together instead of stopping at the first. On
// the way it brings the members the write needs in line with the boxes, also for a box the cursor
// never left.
bool UsageModel::checkLine(bool reloaded)
{
    // Both rechecks come before the members are taken, because they can still change boxes, tags
    // and the collected errors.
    if (reloaded) recheckShown();
    recheckUnread();
    // The company is taken before jobRefusal() is asked, because that seeks the job under cono_.
    cono_ = smallOf(boxes_[boxCONO]);
    jobNo_ = formatJob(boxes_[boxJOBNO]);
    crew_ = smallOf(boxes_[boxCREW]);
    // A line of no equipment, company or job is counted by no report: a box the user can still
    // type into that names none is refused as its own check refuses it (also when the cursor never
    // left it, or a change of company emptied the job).
    const QString jobRefused = jobRefusal();
    const auto refuse = [this](int field, const std::function<QString()>& refusal) {
        // A closed box cannot be corrected by the user, and a box already flagged keeps its first
        // message.
        if (!enabled_[field] || errors_.contains(field)) return;
        // A stored line's box left as Edit showed it stays as it is stored.
        if (updateMode() == RecordMode::Edit && !typedBox(field)) return;
        const QString message = refusal();
        if (!message.isEmpty()) flag(field, message);
    };
    refuse(boxEQTAG, [this] { return tagRefusal(); });
    refuse(boxCONO, [this] { return companyRefusal(); });
    // The answer found above is used and the job is not sought again. setJobGroups() below still
    // relies on t_.joblist standing where that seek left it, and the refusals for tag and company
    // do not move it.
    refuse(boxJOBNO, [&] { return jobRefused; });
    // a company or job refused names none
    if (errors_.contains(boxCONO) && qvIsNotBlank(boxes_[boxCONO])) labels_[QStringLiteral("lblCONAME")] = q(30);
    if (errors_.contains(boxJOBNO) && qvIsNotBlank(boxes_[boxJOBNO])) labels_[QStringLiteral("lblJOBNAME")] = q(30);
    // The codes are stored in the groups of the job the line names now.
    setJobGroups(jobRefused.isEmpty());
    // The codes are formatted by the groups just set. Done earlier, they would take the type and
    // size of another job.
    for (int g = 0; g < 3; ++g)
        codes_[g] = qvFormatColumn(boxes_[boxCOSTCODEA + g], groupType_[g], groupSize_[g], false);
    catCode_ = usageClassCode(boxes_[boxCATCODE]);
    subcat_ = usageClassCode(boxes_[boxSUBCAT]);
    rateCode_ = boxes_[boxRATECODE].toUpper();
    shiftCode_ = boxes_[boxSHIFTCODE].toUpper();
    // Three cases follow: text that gives no date, an empty date or one without a period, and a
    // date whose list could not be read, which already has its message from checkUnread().
    const QString fdate = qvFormatDate(boxes_[boxFDATE], 0, 0);
    // A line without a date in a known period would be counted by no period report.
    if (qvIsBlank(fdate) && qvIsNotBlank(boxes_[boxFDATE]))
        flag(boxFDATE, qvInvalidDateMessage(boxes_[boxFDATE]));
    else if ((qvIsBlank(fdate) || peTag_ == 0) && !unread_.contains(boxFDATE))
        flag(boxFDATE, QStringLiteral("Cannot Find a Period Ending Entry for: ") + boxes_[boxFDATE].trimmed());
    checkNumberBox(boxCREW);
    checkNumberBox(boxET);
    if (errors_.isEmpty()) return true;
    QStringList list;
    for (const QString& m : errors_) list << m;
    rt::ui::showErrorsDetected(list.join(QStringLiteral("\r\n")), QStringLiteral("Cannot Update"));
    // errors_ is ordered by box number, so the cursor goes to the first refused box, the one whose
    // message also heads the list.
    focus_ = errors_.firstKey();
    return false;
}

void UsageModel::takeLineValues()
{
    // A copy carries a complete line, so all members come from it and the boxes of the window play
    // no part.
    if (copy_) {
        const LineCopy& c = *copy_;
        eqTag_ = c.target;
        cono_ = c.cono;
        jobNo_ = c.jobNo;
        crew_ = c.crew;
        catCode_ = c.catCode;
        catTag_ = c.catTag;
        subcat_ = c.subcat;
        scTag_ = c.scTag;
        rateCode_ = c.rateCode;
        shiftCode_ = c.shiftCode;
        peTag_ = c.peTag;
        for (int g = 0; g < 3; ++g) codes_[g] = c.codes[g];
        hours_ = c.hours;
        fdate_ = c.fdate;
        ldate_ = c.ldate;
        return;
    }
    // Only these are left to read from the boxes: checkLine() has set the company, job, crew,
    // codes, rate and shift, and the box checks have set the tags of class and period.
    eqTag_ = wholeOf(boxes_[boxEQTAG]);
    hours_ = float(typedNumber(boxes_[boxET].left(6), rt::db::FieldType::Single).value_or(0));
    fdate_ = qvFormatDate(boxes_[boxFDATE], 0, 0);
    ldate_ = qvMakeDateKey(fdate_, 0, QString());
}

std::optional<rt::core::Refusal> UsageModel::heldInside()
{
    if (!copy_) {
        // The equipment, company, job, cost codes, class, rate code and period ending the checks
        // found hold when the line lands: another user may have deleted them since (their delete
        // is refused once a line names them). The master database's are read in the line's
        // workspace where the window opens it there.
        static constexpr int held[] = {boxEQTAG, boxCONO, boxJOBNO, boxCOSTCODEA, boxCOSTCODEB,
                                       boxCOSTCODEC, boxCATCODE, boxSUBCAT, boxRATECODE, boxFDATE};
        // A new line has all its open boxes sought again, an edited one only those typed in. If
        // just the job was changed, the job is sought and nothing else.
        const bool adding = updateMode() == RecordMode::Add;
        for (const int box : held) {
            if (!enabled_[box] || !(adding || typedBox(box))) continue;
            const QString gone = heldRefusal(box);
            if (gone.isEmpty()) continue;
            // The first row found missing ends the search, and its box is where update() sends the
            // cursor.
            focus_ = box;
            return rt::core::fieldRefusal(gone, nullptr);
        }
    }
    // The combination the cross-reference check passed (or the user added) is still listed.
    if (!verifyHolds_) return std::nullopt;
    return copy_ ? verifyHolds_(copy_->cono, copy_->jobNo, copy_->codes, copy_->names)
                 : verifyHolds_(cono_, jobNo_, codes_, groupName_);
}

void UsageModel::lineSaved(bool adding)
{
    // These feed the next add() and the "+" and "*" shortcuts. They are taken from what was
    // stored, for a copy as well as for a typed line.
    lastEqTag_ = eqTag_;
    lastCono_ = cono_;
    lastJobNo_ = jobNo_;
    lastCrew_ = crew_;
    lastPE_ = peTag_;
    lastDate_ = fdate_;
    // The bookmark of the row just written is fetched before the list is read again; it is how
    // both branches below find the new line.
    const QString written = t_.usage.lastModified();
    setWeekStripLine(eqTag_, peTag_);
    if (copy_) {
        // the copy's line current on the end row, the marked line left as it is
        currentRow_ = endRow_ == 0 ? kRows - 1 : endRow_;
        afterAdd_ = false;
        goToLine(written, false);
        drawWeekStrip();
        return;
    }
    // A typed line becomes both current and marked, whereas a copy above leaves the mark where it
    // was.
    current_ = marked_ = written;
    afterAdd_ = adding;
    recheckFilter(eqTag_, peTag_);
}

void UsageModel::handBackFailed(const rt::db::Error& e)
{
    // The line is stored: what the list's reads met after it is no failed save. Rows another user
    // holds or removed send the page to be read again where it stood, without a box (their work
    // keeps it from being read now: the next key reads it); any other failure is shown once,
    // under the window's name.
    if (!rt::db::changedByOthers(e)) qvShowError(kWindow, QString::number(e.number), e.description);
    try {
        rereadPage();
    } catch (const rt::db::Error& again) {
        // The second failure is shown only if it is not the work of other users and differs in
        // number or text from the first, so the same error does not appear twice.
        if (!rt::db::changedByOthers(again) && (again.number != e.number || again.description != e.description))
            qvShowError(kWindow, QString::number(again.number), again.description);
    }
}

// Runs what follows a stored line and keeps a database error in it from looking like a failed
// save. False tells the caller that the work broke off and that the error has been dealt with;
// other exceptions pass through.
bool UsageModel::handBack(const std::function<void()>& rest)
{
    try {
        rest();
        return true;
    } catch (const rt::db::Error& e) {
        handBackFailed(e);
        return false;
    }
}

bool UsageModel::update(int* focusField)
{
    const CommandReads reads(t_);
    focus_ = 0;
    // The line, the equipment's assignment and the defaults row are stored together or not at
    // all: a failure leaves the entry open with nothing written. Once stored, the entry closes
    // whatever the hand-back meets, so pressing Update again cannot store the line twice.
    const RecordEdit::Outcome done = edit_.update();
    // focusField may be null. After success it is 0; otherwise it is the box a check or hook
    // named, or 0 when none did.
    if (focusField) *focusField = done == RecordEdit::Outcome::Done ? 0 : focus_;
    if (done != RecordEdit::Outcome::Done) return false;
    closeEntry();
    return true;
}

// The line's assignment into its equipment's row, as far as the job carries it over.
void UsageModel::writeEquipment(const QString (&codes)[3])
{
    Recordset& e = t_.equipment;
    // An equipment row that is not found is passed over and the line is still stored. Each flag
    // opens its own group of fields: with only jobCW_ set, the crew changes and the company, job,
    // codes and class stay.
    if (seekEq(e, QStringLiteral("EQTAG"), {Value::longValue(eqTag_)})) {
        e.edit();
        if (jobCC_) {
            e[QStringLiteral("CONO")].setValue(Value::integer(cono_));
            e[QStringLiteral("JOBNO")].setValue(jobNo_);
            for (int g = 0; g < 3; ++g) e[QString::fromLatin1(kCcField[g])].setValue(codes[g]);
        }
        if (jobCW_) e[QStringLiteral("CREW")].setValue(Value::integer(crew_));
        if (jobPC_) {
            e[QStringLiteral("CATCODE")].setValue(catCode_);
            e[QStringLiteral("CATTAG")].setValue(Value::integer(catTag_));
            e[QStringLiteral("SUBCAT")].setValue(subcat_);
            e[QStringLiteral("SCTAG")].setValue(Value::integer(scTag_));
            e[QStringLiteral("RATECODE")].setValue(rateCode_);
            e[QStringLiteral("SHIFTCODE")].setValue(shiftCode_);
        }
        e.update();
    }
}

// The defaults row of the line's equipment, company and job, added when missing.
void UsageModel::writeDefaults(const QString (&codes)[3])
{
    Recordset& d = t_.defaults;
    const QString row = qvSeek(d, QStringLiteral("ETDEFAULTS"),
                               {{Value::longValue(eqTag_), d[QStringLiteral("EQTAG")]},
                                {Value::integer(cono_), d[QStringLiteral("CONO")]},
                                {jobNo_, d[QStringLiteral("JOBNO")]}});
    // A new row needs its three key fields set here, because writeAssignment() leaves them out. A
    // row that was found already carries them.
    if (row.isEmpty()) {
        d.addNew();
        d[QStringLiteral("EQTAG")].setValue(Value::longValue(eqTag_));
        d[QStringLiteral("CONO")].setValue(Value::integer(cono_));
        d[QStringLiteral("JOBNO")].setValue(jobNo_);
    } else {
        d.edit();
    }
    writeAssignment(d, codes);
    d.update();
}

// The category and subcategory of the line's tags into their boxes and name labels.
void UsageModel::showClassOfTags()
{
    // Works from the tags to the codes, the opposite way to the box checks. A tag with no row
    // blanks its box, but the tag itself stays as it was.
    const bool cat = seekEq(t_.catcodes, QStringLiteral("CATTAG"), {Value::integer(catTag_)});
    labels_[QStringLiteral("lblCATNAME")] = cat ? text(t_.catcodes, "CATNAME") : q(30);
    boxes_[boxCATCODE] = cat ? text(t_.catcodes, "CATCODE") : blanks(6);
    const bool sub = seekEq(t_.subcats, QStringLiteral("SCTAG"), {Value::integer(scTag_)});
    labels_[QStringLiteral("lblSCNAME")] = sub ? text(t_.subcats, "SCNAME") : q(30);
    boxes_[boxSUBCAT] = sub ? text(t_.subcats, "SUBCAT") : blanks(6);
}

// Crew, cost codes, category, subcategory, rate and shift code of the line: the run of fields that
// a usage line and a defaults row share, in their order.
void UsageModel::writeAssignment(Recordset& rs, const QString (&codes)[3])
{
    // The caller must have put the record into adding or editing before, and must call update()
    // after. Codes and tags are written side by side, so the members have to agree by then.
    rs[QStringLiteral("CREW")].setValue(Value::integer(crew_));
    for (int g = 0; g < 3; ++g) rs[QString::fromLatin1(kCcField[g])].setValue(codes[g]);
    rs[QStringLiteral("CATCODE")].setValue(catCode_);
    rs[QStringLiteral("CATTAG")].setValue(Value::integer(catTag_));
    rs[QStringLiteral("SUBCAT")].setValue(subcat_);
    rs[QStringLiteral("SCTAG")].setValue(Value::integer(scTag_));
    rs[QStringLiteral("RATECODE")].setValue(rateCode_);
    rs[QStringLiteral("SHIFTCODE")].setValue(shiftCode_);
}

void UsageModel::clearLineDetails()
{
    // The rate code's name is not in this list; add() blanks lblDRCNAME itself.
    for (const char* name : {"lblEQNO", "lblRNAME", "lblCONAME", "lblJOBNAME", "lblCATNAME", "lblSCNAME",
                             "lblPETEXTDATE", "lblETTAG"})
        labels_[QString::fromLatin1(name)] = kNone;
}

void UsageModel::cancelEntry()
{
    const CommandReads reads(t_);
    // The mode is read first, because closeEntry() sets it to View and the two cases below could
    // no longer be told apart.
    const RecordMode mode = updateMode();
    closeEntry();
    if (mode == RecordMode::Edit && hasCurrentLine()) {
        if (toCurrentLine()) showRowLine(currentRow_);
    } else if (mode == RecordMode::Add) {
        // An added line took a row of the grid, and may have shifted the others, so the whole grid
        // is drawn again. A cancelled edit needs only its own row read back from the record.
        drawGrid();
        clearLineDetails();
        clearWeekStrip();
    }
    showCurrentLine();
}

// False means that a filter is on and no line matches it; current_ and top_ are then left as they
// were. Without a filter the result is true even for an empty table, with both set to kNone.
bool UsageModel::restartAtFirstLine()
{
    const CommandReads reads(t_);
    Recordset& u = t_.usage;
    if (filterState_ == 0) {
        const ReadScope scope = usageReads(t_.usage);
        u.setIndex(QStringLiteral("ETTAG"));
        current_ = top_ = u.eof() ? kNone : u.bookmark();
    } else {
        // Filter 1 seeks tag and period, filter 2 the tag alone, so the period is added to the key
        // only for the first.
        KeyList keys{{Value::longValue(filterTag_), u[QStringLiteral("EQTAG")]}};
        if (filterState_ == 1) keys.append({Value::integer(filterPE_), u[QStringLiteral("PETAG")]});
        const QString found = qvSeek(u, QStringLiteral("ETFILTER1"), keys);
        if (found.isEmpty()) return false;
        current_ = top_ = found;
    }
    currentRow_ = 0;
    afterAdd_ = false;
    refillGrid();
    return true;
}

void UsageModel::lookup(int field)
{
    // A search counts as chosen only if it returned a bookmark and the table could be moved to it.
    // The reads that follow depend on that position; in the other case the box goes back to its
    // previous value.
    auto chosen = [](Recordset& rs, const QString& bookmark) {
        return !qvIsBlank(bookmark) && qvGoToBookmark(rs, bookmark);
    };
    QString& b = boxes_[field];
    switch (field) {
    case boxEQTAG: {
        Recordset& e = t_.equipment;
        if (chosen(e, cvlRGTEQNOSearch(dataPath_))) {
            // prevEqTag_ is left alone, so the box's own check still sees another equipment and
            // brings in its assignment.
            eqTag_ = nc(e, "EQTAG").toLong();
            labels_[QStringLiteral("lblEQNO")] = text(e, "EQNO");
            labels_[QStringLiteral("lblRNAME")] = text(e, "RNAME");
            b = qvPadLong(eqTag_, 5);
        } else {
            b = qvPadLong(prevEqTag_, 5);
        }
        e.setIndex(QStringLiteral("EQTAG"));
        break;
    }
    case boxCONO: {
        Recordset& c = t_.colist;
        if (chosen(c, cvlCONOSearch(dataPath_))) {
            cono_ = nc(c, "CONO").toInteger();
            b = qvPadInt(cono_, 2);
            labels_[QStringLiteral("lblCONAME")] = text(c, "CONAME");
            // prevCono_ moves with the choice, so the box's check afterwards finds no change and
            // does not blank the job a second time.
            if (cono_ != prevCono_) {
                prevCono_ = cono_;
                companyChanged();
            }
        } else {
            b = qvPadInt(prevCono_, 2);
        }
        c.setIndex(QStringLiteral("CONO"));
        break;
    }
    case boxJOBNO: {
        Recordset& j = t_.joblist;
        if (chosen(j, cvlJOBNOSearch(dataPath_, cono_))) {
            jobNo_ = b = text(j, "JOBNO");
            labels_[QStringLiteral("lblJOBNAME")] = text(j, "JOBNAME");
            // A job picked here keeps the codes and category that are also listed under it. Since
            // prevJobNo_ is moved too, the check that follows sees no change and does not replace
            // them from the defaults row.
            if (prevJobNo_ != jobNo_) {
                prevJobNo_ = jobNo_;
                recheckCostCodes();
                recheckCategory();
            }
        } else {
            b = prevJobNo_;
        }
        j.setIndex(QStringLiteral("JOBLIST"));
        break;
    }
    case boxCOSTCODEA:
    case boxCOSTCODEB:
    case boxCOSTCODEC: {
        const int g = field - boxCOSTCODEA;
        Recordset& list = g == 0 ? t_.ccalist : g == 1 ? t_.ccblist
                                                       : t_.ccclist;
        const QString bm = g == 0   ? cvlCCASearch(dataPath_, cono_, jobNo_, groupName_[0])
                           : g == 1 ? cvlCCBSearch(dataPath_, cono_, jobNo_, groupName_[1])
                                    : cvlCCCSearch(dataPath_, cono_, jobNo_, groupName_[2]);
        // The chosen code also becomes the previous one, so a later search that ends without a
        // choice returns to it and not to the code before.
        if (chosen(list, bm))
            b = prevCostCode_[g] = text(list, kCcField[g]);
        else
            b = prevCostCode_[g];
        break;
    }
    case boxCATCODE: {
        Recordset& c = t_.catcodes;
        if (chosen(c, cvlRGTCATCODESearch(dataPath_, cono_, jobNo_))) {
            catTag_ = nc(c, "CATTAG").toInteger();
            b = text(c, "CATCODE");
            labels_[QStringLiteral("lblCATNAME")] = text(c, "CATNAME");
            // Another category makes the old subcategory doubtful and the rate with it, so the
            // first is looked up again under the new tag and rate and shift code are blanked.
            // Picking the same category leaves them all alone.
            if (catTag_ != prevCatTag_) {
                prevCatTag_ = catTag_;
                prevCatCode_ = b;
                recheckSubcategory();
                clearRateAndShift();
            }
        } else {
            b = prevCatCode_;
        }
        break;
    }
    case boxSUBCAT: {
        // The search needs the code and name of the category, so its row is sought first. With no
        // such category the user is told and no search opens; the box keeps its text.
        if (!seekEq(t_.catcodes, QStringLiteral("CATTAG"), {Value::integer(catTag_)})) {
            rt::ui::MsgBox(QStringLiteral("Error: Cannot Find Category Code Tag: ") + qvPadInt(catTag_, 5),
                           rt::ui::vbCritical, QStringLiteral("Invalid Category Code"));
            break;
        }
        Recordset& s = t_.subcats;
        if (chosen(s, cvlRGTSUBCATSearch(dataPath_, text(t_.catcodes, "CATCODE"), text(t_.catcodes, "CATNAME"),
                                         catTag_))) {
            scTag_ = nc(s, "SCTAG").toInteger();
            b = text(s, "SUBCAT");
            labels_[QStringLiteral("lblSCNAME")] = text(s, "SCNAME");
        } else {
            b = prevSubcat_;
        }
        break;
    }
    case boxRATECODE: {
        Recordset& r = t_.ratecodes;
        // Only the box changes here. rateCode_ and the pairing with the subcategory are settled
        // when checkBox() runs on it.
        b = chosen(r, cvlRGTRATECODESSearch(dataPath_, cono_)) ? text(r, "RATECODE") : prevRateCode_;
        break;
    }
    default:
        break;
    }
}

}   // namespace rt::equipment
