#pragma once
// The workbooks the program writes, each as a case of one table (workbooks_test.cpp): a report
// window run with its workbook ticked on the job site of its own test's fixture, left as the user
// sees it (the workbook saved, the pages in the preview) for the table to read both.

#include "platform/report/document.h"

#include <QString>

#include <memory>
#include <utility>

namespace bstest {

// A run of a window that wrote a workbook; the window and its job site stay until it is dropped.
class WrittenWorkbook {
public:
    virtual ~WrittenWorkbook() = default;
    // The workbook saved (empty when none was).
    virtual QString workbook() const = 0;
    // The pages the report printed of the same run.
    virtual const rt::report::Document& pages() const = 0;
};

// A writer's test fixture F set up as a test of it would be, outside a test of its own.
template <class F> class FixtureRun : public F, public WrittenWorkbook {
public:
    FixtureRun() { F::SetUp(); }
    ~FixtureRun() override { F::TearDown(); }

private:
    void TestBody() override {}
};

// A run of type R made, its workbook written by R::write(args...), and handed over.
template <class R, class... Args> std::unique_ptr<WrittenWorkbook> written(Args&&... args)
{
    auto run = std::make_unique<R>();
    run->write(std::forward<Args>(args)...);
    return run;
}

// The writers, each in the test file of its window (the window's fixture and data).
std::unique_ptr<WrittenWorkbook> masterListWorkbook();   // workbooks_test.cpp
std::unique_ptr<WrittenWorkbook> billingSummaryWorkbook(bool rawDataDump);   // billingsummary_test.cpp
std::unique_ptr<WrittenWorkbook> internalCostWorkbook();   // internalcost_test.cpp
std::unique_ptr<WrittenWorkbook> equipmentSheetWorkbook(int sheet);   // equipmentsheets_test.cpp: 4, 5, 9
std::unique_ptr<WrittenWorkbook> clientBillingWorkbook(int sheet);   // clientbilling_test.cpp: 7, 8, 10
std::unique_ptr<WrittenWorkbook> repairEarningsWorkbook(bool allCustomers, bool summary);   // earnings_test.cpp
std::unique_ptr<WrittenWorkbook> rentalEarningsWorkbook(bool summary);   // rentalearnings_test.cpp
std::unique_ptr<WrittenWorkbook> customerCostWorkbook(bool summary);   // customercost_test.cpp
std::unique_ptr<WrittenWorkbook> allocationWorkbook(bool laborDetail);   // allocation_test.cpp

}   // namespace bstest
