#pragma once
// The equipment usage window without its widgets: the sixteen grid rows and the list position
// behind them, the thirteen entry boxes with the line values they feed and the values last
// accepted, the per-box checks run when the cursor leaves a box, and the write of a line.
//
// Contract:
// - The model owns none of the recordsets: the window opens them at load (usage lines from the
//   site or the user database, the others as named in UsageTables) and keeps them while it lives.
// - Boxes and labels are plain texts keyed by field number and label name; the widget layer copies
//   them to and from its controls. A check runs on one box and records its outcome in the error
//   list (one message per field number); Update writes only while that list is empty.
// - Message boxes go through the seams; nothing here throws on a missing row. Engine failures of
//   a write reach the caller as rt::db::Error.

#include "core/listplace.h"
#include "core/recordbinding.h"
#include "core/recordedit.h"
#include "platform/db/engine.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace rt::equipment {

struct UsageTables {
    rt::db::Recordset usage;       // ETLIST of the window's mode
    rt::db::Recordset equipment;   // CVLRGT.mdb
    rt::db::Recordset ratecodes, catcodes, subcats, scrates, defaults;
    rt::db::Recordset colist;   // MAIN.mdb
    rt::db::Recordset joblist, ccalist, ccblist, ccclist, pelist;
    rt::db::Database site;   // CVLRGT.mdb as opened: its counter draws the usage item numbers
};

// The recordsets of the usage window: the usage lines from `usageDb` ("CVLRGT.mdb", or the user's
// "CVLUSER.mdb" in temp mode), the others from `rgt` and `main`, each on the index the window's
// reads rely on; `rgt` kept as the site's file.
UsageTables openUsageTables(rt::db::Database& usageDb, rt::db::Database& rgt, rt::db::Database& main);

// Field numbers of the entry boxes, in their tab order.
enum UsageBox {
    boxEQTAG = 1,
    boxCONO,
    boxJOBNO,
    boxCREW,
    boxCOSTCODEA,
    boxCOSTCODEB,
    boxCOSTCODEC,
    boxCATCODE,
    boxSUBCAT,
    boxRATECODE,
    boxSHIFTCODE,
    boxET,
    boxFDATE
};

// Grid columns, left to right.
enum UsageColumn {
    colEQTAG,
    colCONO,
    colJOBNO,
    colCREW,
    colCOSTCODEA,
    colCOSTCODEB,
    colCOSTCODEC,
    colCATCODE,
    colSUBCAT,
    colRATECODE,
    colSHIFTCODE,
    colRCNAME,
    colET,
    colFDATE,
    colLINK,
    kUsageColumns
};

class UsageModel {
public:
    static constexpr int kRows = 16;
    static constexpr int kPage = 15;
    using GridRow = std::array<QString, kUsageColumns>;

    UsageModel(UsageTables& tables, const QString& dataPath, int jobNoSize, const QString& jobNoType,
               bool ratesEnabled);

    // ---- the list ------------------------------------------------------------------------------
    // Filter state 0 (all lines by ETTAG), 1 (one equipment in one period), 2 (one equipment).
    void setFilter(int state, std::int32_t tag, std::int16_t peTag);
    int filterState() const { return filterState_; }
    std::int32_t filterTag() const { return filterTag_; }
    std::int16_t filterPE() const { return filterPE_; }
    bool lineInView();
    void resetToEnd();
    void refillGrid();
    void drawGrid();
    // Windows key codes: 40 Down, 38 Up, 34 Page Down, 33 Page Up, 36 Home, 35 End. A page that
    // stood on lines another user deleted is read again (rereadPage) and the key moves on it.
    void moveCursor(int keyCode);
    // A click on a row: true when it asks to open the entry (the current row was clicked). On a
    // page whose lines another user deleted, the page is read again and nothing is selected.
    bool selectRow(int row);
    // The list's bounds and page read again after another user deleted lines it stood on: the
    // current line stays on its row while it is there; else the line now on that row below the
    // top line, else the last line of the list; the end row stays below the last line.
    void rereadPage();
    // The usage table on the current line; false, the page read again, when another user deleted it.
    bool toCurrentLine();
    // After a write: the filter follows a line that left it (with its box), else a refill.
    void recheckFilter(std::int32_t eqTag, std::int16_t peTag);

    // The page's place in the whole list, as the strip's thumb draws it: at the end while the page
    // shows the end of the list. Found with every page, counted around its top line (ListPlace).
    const rt::ui::StripPlace& pagePlace() const { return pagePlace_; }
    const GridRow& row(int r) const { return rows_[std::size_t(r)]; }
    int currentRow() const { return currentRow_; }
    int endRow() const { return endRow_; }
    QString currentBookmark() const { return current_; }
    bool hasCurrentLine() const { return current_ != QLatin1String(" "); }
    QString markedLine() const { return marked_; }
    void markLine();
    QString groupCaption(int group) const { return groupCaption_[group]; }

    // ---- the entry -----------------------------------------------------------------------------
    // The mode of the entry: View while no line is being added or edited.
    RecordMode updateMode() const { return edit_.mode(); }
    int entryRow() const { return entryRow_; }
    void add();
    bool edit();
    void closeEntry();
    QString box(int field) const { return boxes_[field]; }
    void setBox(int field, const QString& text) { boxes_[field] = text; }
    bool boxEnabled(int field) const { return enabled_[field]; }
    QString label(const QString& name) const { return labels_.value(name); }
    bool downloaded() const { return downloaded_; }
    // Exit while an entry is open: nothing is written, the page is drawn again as it was.
    void cancelEntry();
    // The labels beside the grid that describe the current line, blanked.
    void clearLineDetails();
    // The lookup of a box ("?" or "/" typed first): the chosen row's values into the line, or the
    // box's value before the request back when nothing was chosen.
    void lookup(int field);
    // The DidEvo cross-reference check made just before a line is written (none: every line
    // passes). False abandons the write; the check has shown its own dialogs. `holds` judges the
    // same combination again inside the line's write transaction, silently: its refusal rolls the
    // write back and is shown after it, the entry kept open with the typing.
    using Verifier = std::function<bool(std::int16_t cono, const QString& jobNo, const QString (&codes)[3],
                                        const QString (&groupNames)[3])>;
    using HeldVerifier = std::function<std::optional<rt::core::Refusal>(
        std::int16_t cono, const QString& jobNo, const QString (&codes)[3], const QString (&groupNames)[3])>;
    void setVerifier(Verifier check, HeldVerifier holds)
    {
        verify_ = std::move(check);
        verifyHolds_ = std::move(holds);
    }
    // Activation found the current line gone: the list starts again at its first line. False when
    // a filtered list has no line left.
    bool restartAtFirstLine();

    // Focus-in of a box: keeps the value that its check compares against.
    void enter(int field);
    // The check of a box, run when the cursor leaves it. Returns the box to move to instead of
    // the next one (0: the next one), for the "*" of the hours and date boxes. A check that cannot
    // read its list (another user's lock above all) says so in a box of its own, naming the list,
    // and flags the box with the same words; the next Update checks that box again, as a box
    // checked after a reload (filling no box from another), before it judges the line.
    int check(int field);
    bool checkRatePair(std::int16_t scTag, const QString& rateCode, const QString& subcat);
    void fillFromDefaults();

    // The error list: one message per field number.
    const QMap<int, QString>& errors() const { return errors_; }

    // Writes the line. False when refused (errors, a tag, company or job box that can be typed
    // into and names none, no usage item number, a failed or refused save); the entry stays open
    // and `focusField` names the box that gets the cursor (0: none).
    // The boxes are bound to the line's fields (core/recordbinding.h): an edited line writes only
    // the boxes the user changed (a box still showing what Edit showed, "7.13" for 7.125 hours,
    // writes nothing) and the tags and dates that follow from them. Another user's change since
    // the Edit to any field the entry shows or its checks read refuses the save, in the box
    // "Changed by Another User" naming the line and the fields by their column headings; the entry
    // then shows the line as stored now in every box the user did not change, keeps the typing,
    // and the next Update checks again each box typed into and each whose check reads one typed
    // into before anything is written. A line deleted meanwhile is refused in its own box and not
    // made again. Failures are shown in the processing-error box, under frmRGTET01.
    // The line, the equipment's row and the defaults row are written in one transaction of the
    // usage lines' workspace, which must hold the equipment and defaults tables too (the write
    // flow of core/recordedit.h). Once the line is stored the entry closes and Update answers
    // true whatever the hand-back after it meets (handBack).
    bool update(int* focusField = nullptr);
    // The window's part of the hand-back after a stored line (its closing of the entry, the week
    // strip): a failure of its reads is met as the model's own hand-back's is, never as a failed
    // save: rows another user holds or removed read the page again without a box, any other
    // failure is shown under the window's name. False after such a failure.
    bool handBack(const std::function<void()>& rest);
    // The headings the refusals name the boxes' fields by, asked for a box's field number when an
    // Edit opens. Default: the grid's headings as the window has them.
    void setLabels(std::function<QString(int field)> label) { boxLabel_ = std::move(label); }
    // A new usage item number from the site's counter; 0 when the user gives up.
    std::int32_t getNewItemNumber();

    // ---- AutoAdd: the marked line copied to another equipment -----------------------------------
    // Mode 1 copies the marked line's hours, mode 2 takes the typed hours (box boxET). False after
    // its box when no line is marked; otherwise the entry stands on the end row with the tag box.
    bool startAutoAdd(int mode);
    int autoAddMode() const { return autoAdd_; }
    // The Update press of a waiting AutoAdd: back to browsing, then the new line written when
    // every test passes (true). On a refusal the page is drawn again as it was.
    bool finishAutoAdd();

    // ---- commands of browse mode ---------------------------------------------------------------
    // Deletes the current line after the question, the week strip shown around it. The delete is
    // judged as a save is, against the line as the page drew it: another user's change since then
    // to any field the page shows (the grid's columns, the tags named beside it, the period) or
    // its download refuses it in the box "Changed by Another User" naming the line and the fields
    // by their column headings, and the page shows their line as stored. A line another user
    // deleted meanwhile is named in a box and the list starts again at its first line.
    void deleteLine();
    // Advances the filter none -> one equipment in one period -> one equipment -> none. False when
    // nothing changed.
    bool nextFilter();
    // Makes a line found by a command current (on row 0 when `rowZero`, else on the current row).
    // A line outside the filtered list turns the filter off first, so the grid can show it.
    void goToLine(const QString& bookmark, bool rowZero);
    // The current line's week strip; false (after its box) for a line without a period ending.
    bool view();
    // The usage table was replaced (Mode, Upload): no filter, no mark, the list from its end.
    void tableSwitched();
    // The line written last (the highest usage item number, after a clone) made current on its
    // row, its week strip chosen.
    void goToLastLine();
    // The usage table of the other mode, opened for the week strip and closed after it.
    void setOtherUsage(std::function<rt::db::Recordset()> open) { otherUsage_ = std::move(open); }
    void drawWeekStrip();

    // ---- the week strip: one equipment's hours on the last seven days of one period -----------
    struct WeekStrip {
        QString dow[7] = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
                          QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
        QString dates[7], hours[7], total;
        bool showing = false;
    };
    // Update sets them to the written line's; View, Delete and Clone to their line's.
    void setWeekStripLine(std::int32_t eqTag, std::int16_t peTag);
    // Sums the window's usage table and `other`, the usage table of the other mode, which the
    // caller opens for the drawing and closes after it.
    void drawWeekStrip(rt::db::Recordset& other);
    void clearWeekStrip();
    const WeekStrip& weekStrip() const { return strip_; }

    // Line values of the entry (the written line's after an Update).
    std::int32_t etTag() const { return etTag_; }
    std::int32_t eqTag() const { return eqTag_; }
    std::int16_t peTag() const { return peTag_; }
    std::int16_t catTag() const { return catTag_; }
    std::int16_t scTag() const { return scTag_; }

private:
    // The entry's boxes bound to the line's fields, written from the line values below.
    void bindBoxes();
    bool typedBox(int field) const { return line_.typed(bound_[field]); }
    // The line's fields from the line values (those of the typed boxes only when `adding` is
    // false), into the open AddNew or Edit of u, and its Update.
    void writeLine(rt::db::Recordset& u, bool adding);
    void writeDefaults(const QString (&codes)[3]);
    void writeEquipment(const QString (&codes)[3]);
    // The entry's write flow: an Update's line, or AutoAdd's copy (copy_).
    RecordEdit::Hooks entryHooks();
    // The delete's: the line as the page drew it.
    RecordEdit::Hooks deletionHooks();
    // Update's checks of the boxes; false (after the box, focus_ on its field) refuses.
    bool checkLine(bool reloaded);
    // Inside the write, before the line's fields: the line values from the boxes (or the copy).
    void takeLineValues();
    // Inside the write, after the line's Update: the rows the checks found, and the cross
    // reference, still there (focus_ on the box refused).
    std::optional<rt::core::Refusal> heldInside();
    // After the commit: the last-used values, the week strip's line, the page.
    void lineSaved(bool adding);
    void handBackFailed(const rt::db::Error& e);
    // The current line of the usage table into the line values and the boxes, as Edit shows it.
    void showLine();
    // The checks of the boxes typed into, and of those whose check reads one typed into, on what
    // the entry shows after a reload; they fill no box from another.
    void recheckShown();
    bool refuseAutoAdd(const QString& title, const QString& text);
    // Another user deleted the current line: the list starts again at its first line (the whole
    // list when the filter has none left).
    void restartAfterDeletion();
    // The usage table on the current line: its image as the page shows it, for its delete.
    void keepDrawnLine();
    QString formatJob(const QString& text) const;
    QString rateCodeName(const QString& rateCode);
    void flag(int field, const QString& message) { errors_[field] = message; }
    void clear(int field) { errors_.remove(field); }
    bool seekInView(const QString& bookmark);
    void moveCursorOnce(int keyCode);
    // Runs reads of the list; when one fails on a line another user deleted, the list's place as
    // it stood before them comes back and the page is read again (false).
    bool keepingPage(const std::function<void()>& reads);
    // The line is still in the list (the filter's included).
    bool listed(const QString& bookmark);
    void findBounds();
    void clearRow(int r);
    void showEndOfList(int r);
    void showRowLine(int r);
    void showCurrentLine();
    // showCurrentLine in two halves: what the usage lines' file holds (under a page's read lock),
    // then the names from the master database (after it, so that no lock is held while another
    // file is read).
    void readCurrentLine();
    // What the details beside the grid show of a line: read from the usage table's current row,
    // then shown with the names of its equipment, category and subcategory.
    struct LineDetails {
        QString ettag, jobNo;
        std::int32_t eqTag = 0;
        std::int16_t cono = 0, catTag = 0, scTag = 0, peTag = 0;
    };
    LineDetails lineDetails() const;
    void showLineDetails(const LineDetails& line);
    // The current line's details after a page was drawn: those the drawing read on its row when
    // it is the current line's, else read again.
    void showDrawnCurrentLine(const std::optional<std::pair<int, LineDetails>>& drawn);
    void showCurrentNames();
    void shiftRowsUp();
    void shiftRowsDown();
    void clearAllRows();
    // The page from top_, the usage lines standing on top_'s line (when there is one). Answers
    // the details of the last line drawn on a row up to `detailsRow`, with its row.
    std::optional<std::pair<int, LineDetails>> drawPage(int detailsRow = -1);
    // Page Down on a full page still drawn from top_ with the current line on its row: the last
    // line drawn becomes the top and the current line keeps its row as far as lines follow, found
    // in the one pass that draws the new page (walking fifteen lines from the top and from the
    // current line reads the same lines again). False when that page is not at hand.
    bool pageDownOnDrawnPage();
    bool stepTo(QString& bookmark, bool forward);
    // The page's place after its top or rows changed; a move that knows how far the top went
    // tells place_ first.
    void findPlace();
    void forgetShown();
    // Moves the bookmark up to `most` lines through the list; the number of lines moved.
    int walk(QString& bookmark, bool forward, int most);
    void setJobGroups(bool found);
    void companyChanged();
    void recheckCostCodes();
    void recheckCategory();
    void recheckSubcategory();
    void clearRateAndShift();
    bool checkEQTAG();
    // What the tag, company and job boxes' checks say of a box that names no equipment, company
    // or job of the company; empty when it names one, its table then on that row.
    QString tagRefusal();
    QString categoryRefusal();
    QString subcategoryRefusal();
    QString rateCodeRefusal();
    QString companyRefusal();
    QString jobRefusal();
    QString costCodeRefusal(int group);
    QString periodRefusal();
    // Inside the save: what the check of `box` says of the row it found, judged again there.
    QString heldRefusal(int box);
    // A box of a number field (crew, hours): flagged with the number check's message when refused.
    bool checkNumberBox(int field);
    bool checkCostCode(int group);
    bool checkFDATE();
    // check() without its guard: engine failures reach the caller.
    int checkBox(int field);
    // A box's check met `e`: what it says (the list it reads named), flagged on the box.
    QString unreadMessage(int field, const rt::db::Error& e) const;
    void checkUnread(int field, const rt::db::Error& e);
    // At Update: the boxes whose check could not read checked again.
    void recheckUnread();
    void showClassOfTags();
    void writeAssignment(rt::db::Recordset& rs, const QString (&codes)[3]);

    // The usage lines' fields, taken from the recordset once (bindLine: at the start and when
    // the window opens another usage table) rather than looked up by name on every read.
    struct LineFields {
        rt::db::Field ettag, eqtag, cono, jobno, crew, code[3], catcode, cattag, subcat, sctag, ratecode, shiftcode, et,
            fdate, ldate, petag, dlotag;
    };
    void bindLine();

    UsageTables& t_;
    LineFields f_;
    QString dataPath_;
    int jobNoSize_;
    QString jobNoType_;
    bool ratesEnabled_;

    // list position
    std::array<GridRow, kRows> rows_;
    int currentRow_ = 0;
    int endRow_ = 0;
    QString top_ = QStringLiteral(" "), current_ = QStringLiteral(" "), first_ = QStringLiteral(" "),
            last_ = QStringLiteral(" "), marked_ = QStringLiteral(" ");
    int filterState_ = 0;
    std::int32_t filterTag_ = 0;
    std::int16_t filterPE_ = 0;
    bool afterAdd_ = false;
    ListPlace place_;
    rt::ui::StripPlace pagePlace_{0, kRows, kRows};
    QString groupCaption_[3] = {QStringLiteral(" Cost Code A"), QStringLiteral(" Cost Code B"),
                                QStringLiteral(" Cost Code C")};

    // the entry
    static inline const QString kWindow = QStringLiteral("frmRGTET01");
    RecordEdit edit_{kWindow, entryHooks()};
    RecordBinding& line_ = edit_.binding();   // the boxes and the line as Edit loaded it
    RecordEdit deletion_{kWindow, deletionHooks()};
    RecordBinding& drawn_ = deletion_.binding();   // the current line as the page drew it
    // the box the last Update's refusal puts the cursor on
    int focus_ = 0;
    // AutoAdd's copy of the marked line, while it is written
    struct LineCopy {
        std::int32_t target = 0;
        std::int16_t cono = 0;
        QString jobNo;
        std::int16_t crew = 0;
        QString catCode;
        std::int16_t catTag = 0;
        QString subcat;
        std::int16_t scTag = 0;
        QString rateCode, shiftCode;
        std::int16_t peTag = 0;
        QString fdate, ldate;
        float hours = 0;
        QString codes[3], names[3];
    };
    std::optional<LineCopy> copy_;
    int entryRow_ = 0;
    int bound_[14] = {};   // each box's binding
    std::function<QString(int)> boxLabel_;
    bool rechecking_ = false;   // recheckShown: a check fills no box from another
    QString boxes_[14];
    bool enabled_[14] = {};
    QHash<QString, QString> labels_;
    QMap<int, QString> errors_;
    QSet<int> unread_;   // boxes whose last check could not read its list
    bool downloaded_ = false;
    bool jobCC_ = false, jobCW_ = false, jobPC_ = false;
    QString groupName_[3], groupType_[3];
    int groupSize_[3] = {15, 15, 15};

    std::int32_t etTag_ = 0, eqTag_ = 0, prevEqTag_ = 0;
    std::int16_t cono_ = 0, prevCono_ = 0, crew_ = 0;
    QString jobNo_, prevJobNo_, prevCostCode_[3];
    std::int16_t catTag_ = 0, prevCatTag_ = 0, scTag_ = 0, prevScTag_ = 0;
    QString catCode_, prevCatCode_, subcat_, prevSubcat_, rateCode_, prevRateCode_, shiftCode_;
    std::int16_t peTag_ = 0, prevPeTag_ = 0;
    QString peKey_;   // the date key at which the date's check last found a period ending
    // what the line's fields take from the boxes at a write
    QString codes_[3], fdate_, ldate_;
    float hours_ = 0;

    // Display caches: what the details beside the grid show now.
    std::int16_t shownCono_ = 0, shownPE_ = -1;
    QString shownJobNo_;
    QHash<QString, QString> drawnRateNames_;   // rate-code names of the page being drawn
    std::array<QString, kRows> drawnLines_;    // bookmarks of the lines the last page drew, " " none
    Verifier verify_;
    HeldVerifier verifyHolds_;
    std::function<rt::db::Recordset()> otherUsage_;
    int autoAdd_ = 0;

    WeekStrip strip_;
    std::int32_t stripTag_ = 0;
    std::int16_t stripPE_ = 0;

    // last used, offered by the next Add
    std::int32_t lastEqTag_ = 0;
    std::int16_t lastCono_ = 0, lastCrew_ = 0, lastPE_ = 0;
    QString lastJobNo_, lastDate_ = QStringLiteral(" ");
};

}   // namespace rt::equipment
