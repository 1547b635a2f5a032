#pragma once
// "Check Timecard Table for Errors": tests every usage line (ETLIST of "CVLRGT.mdb", in tag order)
// against the tables its keys point into (company, job, the three cost codes, equipment, category,
// subcategory, rates, period ending and date) and logs each fault as one line of ERRORS in the
// user's "CVLUSER.mdb". Nothing but the log is written. The opener sets the public members and
// shows the window modally.

#include "admin/utilitylog.h"

#include "platform/db/engine.h"
#include "platform/db/indextext.h"

#include <QDate>
#include <QHash>

#include <array>
#include <optional>

class frmRGTUTILCKET : public UtilityLogWindow {
    Q_OBJECT
public:
    frmRGTUTILCKET();

    // A look-up's keys: a number (the first key) and the texts that follow it (public for the
    // benchmark's floor, which keeps its answers alike).
    struct Key {
        std::int32_t number = 0;
        QString text[2];
        int texts = 0;
        // equal as the look-up's index compares them
        friend bool operator==(const Key& a, const Key& b)
        {
            if (a.number != b.number || a.texts != b.texts) return false;
            for (int i = 0; i < a.texts; ++i)
                if (!rt::db::indexTextEquals(a.text[i], b.text[i])) return false;
            return true;
        }
        friend size_t qHash(const Key& k, size_t seed)
        {
            size_t h = qHash(k.number, seed);
            for (int i = 0; i < k.texts; ++i) h = rt::db::indexTextHash(k.text[i], h);
            return h;
        }
    };

protected:
    void OpenTables() override;
    void CloseTables() override;
    void RunCheck() override;   // CheckUsageTable
    void PrintList() override;

private:
    void AddErrorLine(const QString& item, const QString& message);
    // The ten tests of the line the usage recordset stands on; `tag` names it in the log.
    void CheckUsageLine(std::int32_t tag);

    // The look-ups of a run. The check writes none of the tables it looks into and its lines share
    // few companies, jobs, codes, items and periods, so each key is sought once per run and what
    // the seek found is kept under the key as the index compares it.
    enum Lookup { Company,
                  Job,
                  CodeA,
                  CodeB,
                  CodeC,
                  Equipment,
                  Rates,
                  Lookups };
    bool Exists(Lookup table, const Key& key);
    struct Period {
        bool found = false;
        QDate first, last;
    };
    const std::optional<QString>& CategoryJob(std::int16_t cattag);
    const std::optional<std::int16_t>& SubcategoryCategory(std::int16_t sctag);
    const Period& FindPeriod(std::int16_t petag);
    void ForgetLookups();

    rt::ui::Label* lblNOWPRO;
    rt::ui::Label* lblCurrentRecord;
    rt::ui::Label* lblRecordCount;

    rt::db::Workspace wksMAIN;
    rt::db::Workspace wksCVLRGT;
    rt::db::Recordset rsCOLIST, rsJOBLIST, rsCCALIST, rsCCBLIST, rsCCCLIST, rsPELIST;
    rt::db::Recordset rsETLIST, rsEQUIPMENT, rsCATCODES, rsSUBCATS, rsSCRATES;

    std::array<QHash<Key, bool>, Lookups> known_;
    // the usage line's fields
    rt::db::Field fldETTAG, fldCONO, fldJOBNO, fldEQTAG, fldCATTAG, fldSCTAG, fldRATECODE, fldPETAG, fldFDATE;
    rt::db::Field fldCOSTCODE[3];
    QHash<std::int16_t, std::optional<QString>> categories_;           // the category's JOBNO
    QHash<std::int16_t, std::optional<std::int16_t>> subcategories_;   // the subcategory's CATTAG
    QHash<std::int16_t, Period> periods_;
};
