#pragma once
// "Select Series/Subcategory Codes": the series code (intSearchMode 0), or the series code and a
// subcategory of it (1), that limit an inventory search, typed or picked from their lookups ("="
// or "?"/"/" typed first). Each code is checked as its box is left; a failure waits and is shown on
// the next box's focus-in or by Next, which refuses while the error list holds messages.
//
// In: strDATAPATH, lngILCTAG, intSearchMode, and lngSERIESTAG, lngSUBCATTAG as presets. Out, after
// the dialog has closed: bolGoForIt (Next closed it), lngSERIESTAG and lngSUBCATTAG, the codes
// last accepted. Accepting a different series code clears the subcategory. A cancelled lookup puts
// back the code last accepted in its box.

#include "core/pendingerror.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace rt::ui {
class bwErrorBox;
class FieldChecks;
}   // namespace rt::ui

class frmBNWINVSEARCH2 : public rt::ui::Form {
    Q_OBJECT
public:
    frmBNWINVSEARCH2();
    ~frmBNWINVSEARCH2() override;

    QString strDATAPATH;
    std::int32_t lngILCTAG = 0;
    std::int16_t intSearchMode = 0;
    std::int32_t lngSERIESTAG = 0;
    std::int32_t lngSUBCATTAG = 0;
    bool bolGoForIt = false;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    enum Field { kSERIES = 1,
                 kSUBCAT = 2 };
    void CheckSERIESCODE();
    void CheckSUBCATCODE();
    void LookupSERIESCODE();
    void LookupSUBCATCODE();
    void cmdNext_Click();
    void cmdCancel_Click();
    // Sets a box's text without opening its lookup.
    void putBack(rt::ui::TextBox* box, const QString& text);
    void acceptSeries(const QString& code);
    QWidget* fieldControl(int number) const;

    rt::ui::TextBox* txtSERIESCODE;
    rt::ui::TextBox* txtSUBCATCODE;
    rt::ui::Label* lblHSERIESCODE;
    rt::ui::Label* lblHSUBCATCODE;
    rt::ui::Label* lblSERIESNAME;
    rt::ui::Label* lblSUBCATNAME;
    rt::ui::CommandButton* cmdSCSearch;
    rt::ui::CommandButton* cmdSUBCATSearch;
    rt::ui::CommandButton* cmdNext;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::FieldChecks* checks_;
    std::unique_ptr<PendingFieldError> pending_;

    rt::db::Workspace wksBNW;
    rt::db::Database dbBNW;
    rt::db::Recordset rsSERIESCODES;
    rt::db::Recordset rsSUBCATEGORIES;
    bool bolLoaded = false;
    bool bolSearchOn = false;
    std::int32_t lngLastSERIESTAG = 0;
    QString strLastSERIESCODE;
    std::int32_t lngLastSUBCATTAG = 0;
    QString strLastSUBCATCODE;
    int lngNormalColor = 0;
};
