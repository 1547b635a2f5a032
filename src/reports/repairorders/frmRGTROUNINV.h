#pragma once
// "Print Uninvoiced Repair Orders  by Customer": the print list of uninvoiced documents
// (uninvoicedlist.h) for repair orders of one type: the type is typed into txtROTYPE (upper case,
// sought in ROTYPES; "?" or "/" first, or the "=" button, opens the type lookup) and accepted when
// the field is left; Find walks only the orders of the accepted type (index RGTROTTAG) and refuses
// to run without one. The buffer is RGTROPRINTBUF, printed by frmRGTRO05.

#include "reports/frame/uninvoicedlist.h"

class RepairTypeField;

class frmRGTROUNINV : public UninvoicedList {
    Q_OBJECT
public:
    frmRGTROUNINV();

    // The accepted type: its tag (0 while none is accepted).
    std::int32_t typeTag() const;

protected:
    QList<StatusOption> Statuses() override;
    bool ChooseStatus(std::int16_t& index, std::int16_t& useColours) override;
    void OpenPrintWindow() override;
    void OpenKindTables(const rt::db::Database& db) override;
    void CloseKindTables() override;
    bool FindAllowed() override;
    QString FindIndex() const override { return QStringLiteral("RGTROTTAG"); }
    KeyList FindKeys(rt::db::Recordset& docs) override;

private:
    RepairTypeField* type_ = nullptr;
};
