#pragma once
// The frame of the maintenance reports: a summary window that also keeps open the tables the
// work orders are priced from, and the pricing of one work order's activity.
//
// Databases, opened at load beside the summary window's own and closed at unload: "MAIN.mdb"
// (PCLIST, CCUNION, CCLIST, JCLIST, WCLIST, WCRATES, TIMECODES), "CVLRGT.mdb" (RGTWOLIST, STLIST,
// RGTWOMAT) and the materials module's "CVLBNW.mdb" (POLIST, VENDORS).
//
// Pricing: a run calls startCosting() once before its first time card (the warn-again switches on
// again, the job's default tax cost read once); then, per work order, costLabor() and
// costMaterials() add the time cards and material lines dated within the keys given to a
// WorkOrderFigures. The labor of a card is CalcLaborBurden in four-decimal Currency with the tax
// cost of its period ending; the rates and constants a run has found are kept for its other cards. Both walks step the progress bar and let the window system run after
// each record and stop once the user has asked to; the record in hand is finished.
//
// Printing: the title block every maintenance report opens its pages with (footer, company, title,
// job line and one more line), the money format of their cells, and the remark lines of a work
// order.

#include "reports/frame/summarywindow.h"

#include "equipment/laborburden.h"
#include "print/boxtable.h"

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

namespace rt::ui {
class bwCoJobNumber;
}

class MaintReportWindow : public SummaryWindow {
    Q_OBJECT
protected:
    MaintReportWindow(const QString& name, const QString& workTable, QWidget* parent = nullptr);

    void Report_Load() override;
    void Report_Unload() override;

    // What one work order (or one piece of equipment) gathered.
    struct WorkOrderFigures {
        double hours = 0;   // a Single sum, or a Double sum where the report asks
        double labor = 0;
        double materials = 0;
        bool activity = false;   // a card or line dated within the range counted
        double amount() const { return labor + materials; }
        // Adds the figures of a part (a work order, an equipment) to this sum, the hours in single
        // precision as the printed totals keep them.
        void addPart(const WorkOrderFigures& part)
        {
            hours = double(float(hours) + float(part.hours));
            labor += part.labor;
            materials += part.materials;
        }
    };
    // Hours are summed in single precision unless the report asks for double.
    bool bolDoubleHours = false;

    void startCosting();
    // Keys "yyyymmdd", both ends included; empty keys take every record. The work order's cards
    // are read under one read lock of the file (readCards), then costed (costCards), which may ask
    // boxes and yields.
    void costLabor(std::int32_t woTag, const QString& beginKey, const QString& endKey, WorkOrderFigures& fig);
    // A time card of a work order as read: its line, its period ending, and whether its date is
    // within the keys.
    struct CardRead {
        bool inRange = false;
        std::int16_t peTag = 0;
        rt::equipment::BurdenLine line;
    };
    std::vector<CardRead> readCards(std::int32_t woTag, const QString& beginKey, const QString& endKey);
    // Costs the cards in range into `fig`, stepping and yielding after every card as the walk of
    // the cards does; stops after the card in hand once the user has asked to.
    void costCards(const std::vector<CardRead>& cards, WorkOrderFigures& fig);
    // A typed line by its own date and amount; a line from a purchase order by the order's, each
    // order once per work order; a missing order is the "Missing PO" box naming `woNumber`.
    void costMaterials(std::int32_t woTag, const QString& woNumber, const QString& beginKey, const QString& endKey,
                       WorkOrderFigures& fig);
    // Typed lines only, by their own date and amount: read (each line's amount, 0 for one out of
    // the range, marked; under the caller's read scope), then added with a step and yield after
    // every line.
    struct TypedLine {
        bool inRange = false;
        double amount = 0;
    };
    std::vector<TypedLine> readTypedMaterials(std::int32_t woTag, const QString& beginKey, const QString& endKey);
    void addTypedMaterials(const std::vector<TypedLine>& lines, WorkOrderFigures& fig);

    // The equipment number and description of a work order's tag: blanks for 0, ten and thirty
    // "?" for a tag that names no row.
    void equipmentOf(std::int32_t eqTag, QString& eqNo, QString& rName);

    // The page footer and the title block from the top: the company at 500, `title` at 1000, the
    // job line at 1450 and, when given, `line4` in 10 points 400 lower. Answers the top of the last
    // line written; the alignment is left and the font Arial 8 afterwards.
    int printMaintHeading(const QString& title, const QString& line4, int pageNumber = 0);
    // "All Work Orders with Labor or Materials Activity Between the Dates ... will be Included in
    // this Report."
    QString activitySentence() const;
    // A figure of a cell: blank for 0, else "##,###,###.00" (or the pattern given).
    static QString figure(double value, const QString& pattern = QStringLiteral("##,###,###.00"));
    // The remark lines of a work order: one " " line for a blank remark, else the lines cut at
    // `limit` characters (a blank from `limit` down to 19 ends a line, else 18 characters).
    static QStringList remarkLines(const QString& memo, int limit);

    // Steps the progress bar, lets the window system run and answers whether to go on.
    bool nextRecord();
    bool inRange(const QString& key, const QString& beginKey, const QString& endKey) const
    {
        return (beginKey.isEmpty() && endKey.isEmpty()) || (key >= beginKey && key <= endKey);
    }

    rt::db::Workspace wksBNW;
    rt::db::Database dbBNW;
    rt::db::Recordset rsPCLIST, rsCCUNION, rsCCLIST, rsJCLIST, rsWCLIST, rsWCRATES, rsTIMECODES;
    rt::db::Recordset rsRGTWOLIST, rsSTLIST, rsRGTWOMAT, rsPOLIST, rsVENDORS;

    rt::equipment::BurdenWarnings warnings_;
    // The codes, rate rows and job cost constants of one run, read once each.
    BurdenCache lookups_;
    double dblDefaultTAXCOST = 0;
};

// The date-range window of the work-order activity reports: the company, job and date-range
// selector, each date taken to a period ending within its 13 days after, the remembered choice,
// Begin, Exit and the preview. A report adds its caption and run.
class WorkOrderActivityWindow : public MaintReportWindow {
    Q_OBJECT
protected:
    // `exitFirst`: the focus order Exit, Begin, selector, and Exit focused at opening.
    WorkOrderActivityWindow(const QString& name, const QString& caption, const QString& workTable,
                            bool exitFirst, QWidget* parent = nullptr);

    bool SelectorValid() override;
    QWidget* selector() const override;
    void ReadSettings() override;
    void ReadJob() override;
    bool CheckSelection() override;
    void SaveSettings() override;

    // The boxed table of an activity report, from the left margin: on each page the title block
    // with `title` and the activity sentence, `gap` twips, then the column titles; `pageBegun`
    // after them.
    rt::print::BoxTable activityTable(const QString& title, std::vector<rt::print::BoxColumn> columns,
                                      std::vector<QString> titles, int gap, rt::print::BoxTable::Style style,
                                      std::function<void()> pageBegun = {});

    struct EquipmentItem {
        QString eqNo, rName;
        std::int32_t eqTag = 0;
    };
    // The equipment in equipment-number order and, for each, its work orders (index RGTWOEQTAG)
    // that belong to the selected company and job, their numbers as stored: `begun` before an
    // equipment's work orders, `workOrder` on each with rsRGTWOLIST standing on it, `done` after
    // its last (also when the user stopped within it). Yields after every work order and every
    // equipment and stops once the user has asked to.
    void eachEquipmentWorkOrder(const std::function<void(const EquipmentItem&)>& begun,
                                const std::function<void(const EquipmentItem&)>& workOrder,
                                const std::function<void(const EquipmentItem&)>& done);

    struct JobWorkOrder {
        std::int32_t woTag = 0;
        QString number, eqNo, rName;
        // The work order's fields that the caller named, in their order (qvNullCheck'ed).
        std::vector<rt::db::Value> fields;
        WorkOrderFigures figures;
    };
    // The selected job's work orders in number order (index RGTWOCOJOB), each costed within the
    // date range: `costed` on each, with the values of `fields`. `typedMaterials`: the material
    // lines as they stand, no purchase order looked up (and not once the user has stopped). Yields
    // after every work order and stops once the user has asked to. The work orders are read in
    // batches, each with its equipment, cards and typed lines under one read lock of the file
    // (a lock costs more than a work order's reads), then costed and handed on with their yields.
    void eachJobWorkOrder(bool typedMaterials, std::initializer_list<const char*> fields,
                          const std::function<void(const JobWorkOrder&)>& costed);

    rt::ui::bwCoJobDateRange* bwCoJobDateRange1 = nullptr;
};

// The company and job window of the work-order log and the open work orders: the company/job
// selector, whose pair is taken only when it is valid; the names "Company Not Found" and "Cannot
// Find Job Number " with the number; Begin refuses an invalid pair with "Invalid Company/Job Number
// Pair Detected. Cannot Print Report." titled "Error"; the pair is remembered by a Begin that goes.
class WorkOrderJobWindow : public MaintReportWindow {
    Q_OBJECT
protected:
    WorkOrderJobWindow(const QString& name, const QString& caption, QWidget* parent = nullptr);

    bool SelectorValid() override;
    QWidget* selector() const override;
    QString invalidSelectionText() const override
    {
        return QStringLiteral("Invalid Company/Job Number Pair Detected. Cannot Print Report.");
    }
    QString invalidSelectionTitle() const override { return QStringLiteral("Error"); }
    void ReadSettings() override;
    void ReadJob() override;
    void SaveSettings() override;
    // After the names of a pair newly taken (and at load).
    virtual void JobChosen() {}
    // The first work order of the pair in work-order-number order: its number, empty when none;
    // rsRGTWOLIST stands on it.
    QString firstWorkOrder();

    rt::ui::bwCoJobNumber* bwCoJobNumber1 = nullptr;

private:
    bool takeJob_ = true;
};
