#pragma once
// The frame of the two sheets of one target day that go crew by crew through the user's work
// table EUSSBUFF: the usage summary sheets (frmRGTEUSS) and the daily crew sheets (frmRGTCS01).
// The run empties the table, fills it from the usage lines of the selected company, job and
// period ending dated on the target day, and prints it in the order of its index (crew, equipment
// number, tag). Every page and every crew starts with its headings; a crew that runs over a page
// is headed again with "   (continued)".
//
// The table is the user's, shared by both windows: a run holds the claim on it (a second run
// meanwhile is refused with "Report Already Running"); a table that cannot be emptied, or a stop
// during the fill, ends the document as stopped with nothing printed.

#include "print/boxtable.h"
#include "reports/frame/singleperiodwindow.h"

#include <functional>
#include <vector>

class CrewSheetWindow : public SinglePeriodWindow {
    Q_OBJECT
protected:
    // `daySetting`: the remembered target day; the report date in a label (`dateInLabel`) or in
    // a text box.
    CrewSheetWindow(const QString& name, const QString& caption, const char* daySetting, bool dateInLabel,
                    QWidget* parent = nullptr);

    // The sheet's title (footer and second title line) and its date line.
    virtual QString sheetTitle() const = 0;
    virtual QString dateLine() const = 0;

    // Empties EUSSBUFF and fills it with the usage lines of the target day: one row per line
    // (`perLine`, with its hours), or one per crew and item with the subcategory of its first
    // line. False when the table could not be emptied (qvZap has told why) or the user stopped.
    bool FillBuffer(bool perLine);
    // EUSSBUFF in the order of its index, on its first row.
    rt::db::Recordset openBuffer();

    // The pages of the sheet: the table with its page heading, and the crew heading that comes
    // before the first row of a crew and of every page.
    class Pages {
    public:
        Pages(CrewSheetWindow& w, std::vector<rt::print::BoxColumn> columns, std::vector<QString> headings);
        // A new crew: its heading comes before its next row.
        void startCrew(std::int16_t crew);
        // Before a row: the page heading when a page is due, then the crew heading when due.
        void beforeRow();
        rt::print::BoxTable table;

    private:
        void crewHeading();
        CrewSheetWindow& w_;
        std::vector<QString> headings_;
        std::int16_t crew_ = 0;
        bool crewDue_ = true;
        bool continued_ = false;
    };

    // (subcategory code, its name, category tag) of SCTAG; `missing` question marks for the
    // code and name when there is none, with category tag 0.
    struct Subcategory {
        QString code, name;
        std::int16_t catTag = 0;
        bool found = false;
    };
    Subcategory subcategory(std::int16_t sctag, int nameMarks);
};
