#include "lookups.h"

#include "qvsearch.h"

#include "core/qvformat.h"
#include "platform/ui/seams.h"

using rt::db::Value;

namespace {

const QString kMain = QStringLiteral("MAIN");
const QString kModule = QStringLiteral("CVLRGT");
const QString kMaterials = QStringLiteral("CVLBNW");

QString companyText(std::int16_t intCONO) { return qvPadInt(intCONO, 2); }

// " for Company: 12 and Job: " + job, the tail of the company-and-job titles.
QString companyJobText(std::int16_t intCONO, const QString& strJOBNO)
{
    return QStringLiteral(" for Company: ") + companyText(intCONO) + QStringLiteral(" and Job: ") + strJOBNO;
}

Value company(std::int16_t intCONO) { return Value(intCONO); }
Value tag16(std::int16_t tag) { return Value(tag); }
Value tag32(std::int32_t tag) { return Value::longValue(tag); }

const QString kCONO = QStringLiteral("CONO");
const QString kJOBNO = QStringLiteral("JOBNO");

QString costCodeSearch(QChar group, const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO,
                       const QString& strCCLabel)
{
    if (strCCLabel.isEmpty()) {
        rt::ui::MsgBox(QStringLiteral("Cost Code Group '") + group +
                           QStringLiteral("' is not Defined for Job Number: ") + strJOBNO.trimmed(),
                       rt::ui::vbCritical | rt::ui::vbOKOnly, QStringLiteral("Invalid Cost Code"));
        return QStringLiteral(" ");
    }
    const QString plural = cvlCCLabelPlural(strCCLabel);
    const QString table = QStringLiteral("CC") + group + QStringLiteral("LIST");
    return qvSearch(strDATAPATH, kMain, table,
                    QStringLiteral("CC") + group + QStringLiteral("NAME|") + table, QStringLiteral("Search ") + plural,
                    plural + companyJobText(intCONO, strJOBNO),
                    QStringLiteral("DESC") + group + QStringLiteral("|COSTCODE") + group, QStringLiteral("C|C"),
                    QStringLiteral("30|15"), QStringLiteral("Description|") + strCCLabel, QStringLiteral("6000|1500"),
                    QStringLiteral("0|0"), 1, company(intCONO), kCONO, Value(strJOBNO), kJOBNO);
}

// The customer titles of the module lookups: number and name, both trimmed.
QString customerText(const QString& strCUSNO, const QString& strCUSNAME)
{
    return strCUSNO.trimmed() + QStringLiteral(" - ") + strCUSNAME.trimmed();
}

}   // namespace

// ---- master database ---------------------------------------------------------------------------

QString cvlCONOSearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kMain, QStringLiteral("COLIST"), QStringLiteral("CONO|CONAME"),
                    QStringLiteral("Search Company Numbers"), QStringLiteral("Company Numbers"),
                    QStringLiteral("CONO|CONAME"), QStringLiteral("N|C"), QStringLiteral("2|30"),
                    QStringLiteral("Co. #|Company Name"), QStringLiteral("600|4000"), QStringLiteral("0|0"), 1);
}

QString cvlJOBNOSearch(const QString& strDATAPATH, std::int16_t intCONO)
{
    return qvSearch(strDATAPATH, kMain, QStringLiteral("JOBLIST"), QStringLiteral("JOBLIST|JOBNAME"),
                    QStringLiteral("Search Job Numbers"),
                    QStringLiteral("Job Numbers for Company: ") + companyText(intCONO), QStringLiteral("JOBNO|JOBNAME"),
                    QStringLiteral("C|C"), QStringLiteral("8|50"), QStringLiteral("Job #|Description"),
                    QStringLiteral("1000|6000"), QStringLiteral("0|0"), 1, company(intCONO), kCONO);
}

QString cvlPESearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kMain, QStringLiteral("PELIST"), QStringLiteral("PELIST"),
                    QStringLiteral("Search Period Ending Dates"), QStringLiteral("Period Ending Dates"),
                    QStringLiteral("LDATE|TDATE"), QStringLiteral("C|C"), QStringLiteral("10|30"),
                    QStringLiteral("yyyymmdd|Period Ending Day"), QStringLiteral("900|4000"), QStringLiteral("0|0"), 1);
}

QString cvlEMPSearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kMain, QStringLiteral("EMPLOYEE"), QStringLiteral("EMPNAME"),
                    QStringLiteral("Search Employees"), QStringLiteral("Employees"), QStringLiteral("RNAME"),
                    QStringLiteral("C"), QStringLiteral("30"), QStringLiteral("Employee Name"), QStringLiteral("3200"),
                    QStringLiteral("0"), 1);
}

QString cvlPCODESearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO)
{
    return qvSearch(strDATAPATH, kMain, QStringLiteral("PCLIST"), QStringLiteral("PCLIST|PCNAME"),
                    QStringLiteral("Search Position Codes"),
                    QStringLiteral("Postion Codes for Company: ") + companyText(intCONO) +
                        QStringLiteral(" and Job: ") + strJOBNO,
                    QStringLiteral("PCODE|PCNAME"), QStringLiteral("C|C"), QStringLiteral("6|30"),
                    QStringLiteral("Code|Description"), QStringLiteral("800|5000"), QStringLiteral("0|0"), 1,
                    company(intCONO), kCONO, Value(strJOBNO), kJOBNO);
}

QString cvlCCODESearch(const QString& strDATAPATH, const QString& strPCODE, const QString& strPCNAME,
                       std::int16_t intPCTAG, bool bolShowRates)
{
    const QString title = QStringLiteral("Class Codes for Position: ") + strPCODE.trimmed() + QStringLiteral(" - ") +
                          strPCNAME.trimmed();
    if (bolShowRates)
        return qvSearch(strDATAPATH, kMain, QStringLiteral("CCLIST"), QStringLiteral("CCLIST|CCNAME"),
                        QStringLiteral("Search Class Codes"), title,
                        QStringLiteral("CCODE|CCNAME|SCHEDULE|CURRENTRATE"), QStringLiteral("C|C|C|N####.000"),
                        QStringLiteral("6|30|10|10"), QStringLiteral("Code|Description|Schedule|Current Rate"),
                        QStringLiteral("800|3400|1200|1200"), QStringLiteral("2|0|2"), 1, tag16(intPCTAG),
                        QStringLiteral("PCTAG"));
    return qvSearch(strDATAPATH, kMain, QStringLiteral("CCLIST"), QStringLiteral("CCLIST|CCNAME"),
                    QStringLiteral("Search Class Codes"), title, QStringLiteral("CCODE|CCNAME|SCHEDULE"),
                    QStringLiteral("C|C|C"), QStringLiteral("6|30|10"), QStringLiteral("Code|Description|Schedule"),
                    QStringLiteral("800|3400|1200"), QStringLiteral("2|0|0"), 1, tag16(intPCTAG),
                    QStringLiteral("PCTAG"));
}

QString cvlUDSSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO)
{
    return qvSearch(strDATAPATH, kMain, QStringLiteral("UDSLIST"), QStringLiteral("UDSLIST|UDSNAME"),
                    QStringLiteral("Search SCF Codes"), QStringLiteral("SCF Codes") + companyJobText(intCONO, strJOBNO),
                    QStringLiteral("UDSCODE|UDSNAME"), QStringLiteral("C|C"), QStringLiteral("6|50"),
                    QStringLiteral("Code|Description"), QStringLiteral("1000|4800"), QStringLiteral("2|0"), 1,
                    company(intCONO), kCONO, Value(strJOBNO), kJOBNO);
}

QString cvlLOCSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO)
{
    return qvSearch(strDATAPATH, kMain, QStringLiteral("LOCLIST"), QStringLiteral("LOCLIST"),
                    QStringLiteral("Search Locations"), QStringLiteral("Locations") + companyJobText(intCONO, strJOBNO),
                    QStringLiteral("LOCATION|LOCNAME"), QStringLiteral("N|C"), QStringLiteral("2|30"),
                    QStringLiteral("Code|Description"), QStringLiteral("800|4200"), QStringLiteral("2|0"), 2,
                    company(intCONO), kCONO, Value(strJOBNO), kJOBNO);
}

QString cvlSTATESearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kMain, QStringLiteral("STATECODES"), QStringLiteral("STATENAMES"),
                    QStringLiteral("Search State Codes"), QStringLiteral("State Codes"),
                    QStringLiteral("STATENAME|STATECODE"), QStringLiteral("C|N###"), QStringLiteral("20|3"),
                    QStringLiteral("State|Code"), QStringLiteral("4000|1000"), QStringLiteral("0|0"), 1);
}

QString cvlCCLabelPlural(const QString& strCCLabel)
{
    if (strCCLabel.isEmpty()) return strCCLabel;
    const QChar last = strCCLabel.back();
    if (last == QLatin1Char('s') || last == QLatin1Char('S')) return strCCLabel.trimmed();
    const QString first = strCCLabel.left(1).toUpper();
    if (last == QLatin1Char('y') || last == QLatin1Char('Y'))
        return first + strCCLabel.mid(1, strCCLabel.size() - 2).toLower() + QStringLiteral("ies");
    return first + strCCLabel.mid(1).toLower() + QStringLiteral("s");
}

QString cvlCCASearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO,
                     const QString& strCCLabel)
{
    return costCodeSearch(QLatin1Char('A'), strDATAPATH, intCONO, strJOBNO, strCCLabel);
}

QString cvlCCBSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO,
                     const QString& strCCLabel)
{
    return costCodeSearch(QLatin1Char('B'), strDATAPATH, intCONO, strJOBNO, strCCLabel);
}

QString cvlCCCSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO,
                     const QString& strCCLabel)
{
    return costCodeSearch(QLatin1Char('C'), strDATAPATH, intCONO, strJOBNO, strCCLabel);
}

QString cvlZYPPROJSearch(const QString& strZYPPATH)
{
    return qvSearch(strZYPPATH, QStringLiteral("ZYPMAIN"), QStringLiteral("PROJECTS"),
                    QStringLiteral("PROJCODE|PROJNAME"), QStringLiteral("Search DidEvo Projects List"),
                    QStringLiteral("Projects"), QStringLiteral("PROJCODE|PROJNAME"), QStringLiteral("C|C"),
                    QStringLiteral("10|50"), QStringLiteral("Code|Project Name"), QStringLiteral("1200|6000"),
                    QStringLiteral("0|0"), 1);
}

QString cvlBQYXREFSearch(const QString& strDATAPATH, const QString& strMODULEID, std::int16_t intCONO,
                         const QString& strJOBNO)
{
    return qvSearch(strDATAPATH, kMain, QStringLiteral("BQYXREF"), QStringLiteral("BQYXREF"),
                    QStringLiteral("Search Lookup Table"),
                    QStringLiteral("BQY X-Ref Items for Company: ") + companyText(intCONO) +
                        QStringLiteral(" and Job: ") + strJOBNO,
                    QStringLiteral("ITEMA|ITEMB|ITEMC"), QStringLiteral("C|C|C"), QStringLiteral("15|15|15"),
                    QStringLiteral("Item 1|Item 2|Item 3"), QStringLiteral("1400|1400|1400"),
                    QStringLiteral("0|0|0"), 1, Value(strMODULEID), QStringLiteral("MODULEID"), company(intCONO),
                    kCONO, Value(strJOBNO), kJOBNO);
}

// ---- module database ---------------------------------------------------------------------------

QString cvlRGTEQNOSearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("EQUIPMENT"), QStringLiteral("EQNO|EQRNAME"),
                    QStringLiteral("Search Equipment Numbers"), QStringLiteral("Equipment Numbers"),
                    QStringLiteral("EQNO|RNAME"), QStringLiteral("C|C"), QStringLiteral("20|60"),
                    QStringLiteral("Eq. Number|Description"), QStringLiteral("1500|6000"), QStringLiteral("0|0"), 1);
}

QString cvlRGTCATCODESearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("CATCODES"), QStringLiteral("CATNAMES|CATCODES"),
                    QStringLiteral("Search Category Codes"),
                    QStringLiteral("Equipment Category Codes") + companyJobText(intCONO, strJOBNO),
                    QStringLiteral("CATNAME|CATCODE"), QStringLiteral("C|C"), QStringLiteral("30|6"),
                    QStringLiteral("Description|Code"), QStringLiteral("4200|800"), QStringLiteral("0|0"), 1,
                    company(intCONO), kCONO, Value(strJOBNO), kJOBNO);
}

QString cvlRGTSUBCATSearch(const QString& strDATAPATH, const QString& strCATCODE, const QString& strCATNAME,
                           std::int16_t intCATTAG)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("SUBCATS"), QStringLiteral("SCNAME|SUBCAT"),
                    QStringLiteral("Search Subcategories"),
                    QStringLiteral("Subcategories for Category: ") + strCATCODE.trimmed() + QStringLiteral(" - ") +
                        strCATNAME.trimmed(),
                    QStringLiteral("SCNAME|SUBCAT"), QStringLiteral("C|C"), QStringLiteral("30|6"),
                    QStringLiteral("Description|Code"), QStringLiteral("3600|800"), QStringLiteral("0|0"), 1,
                    tag16(intCATTAG), QStringLiteral("CATTAG"));
}

QString cvlRGTSCRATESSearch(const QString& strDATAPATH, const QString& strSUBCAT, const QString& strSCNAME,
                            std::int16_t intSCTAG)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("SCRATES"), QStringLiteral("SCRATES"),
                    QStringLiteral("Search Rate Codes"),
                    QStringLiteral("Rate Codes for Subcategory: ") + strSUBCAT.trimmed() + QStringLiteral(" - ") +
                        strSCNAME.trimmed(),
                    QStringLiteral("RATECODE"), QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("Rate Code"),
                    QStringLiteral("6000"), QStringLiteral("0"), 1, tag16(intSCTAG), QStringLiteral("SCTAG"));
}

QString cvlRGTRATECODESSearch(const QString& strDATAPATH, std::int16_t intCONO)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("RATECODES"), QStringLiteral("RATECODES"),
                    QStringLiteral("Search Rate Codes"),
                    QStringLiteral("Rate Codes for Company: ") + companyText(intCONO),
                    QStringLiteral("RATECODE|RCNAME"), QStringLiteral("C|C"), QStringLiteral("2|50"),
                    QStringLiteral("Rate Code|Description"), QStringLiteral("1000|3000"), QStringLiteral("0|0"), 2,
                    company(intCONO), kCONO);
}

QString cvlRGTFUELTYPESSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("FUELTYPES"), QStringLiteral("FUELTYPES|FTDESC"),
                    QStringLiteral("Search Fuel Types"), QStringLiteral("Fuel Types") + companyJobText(intCONO, strJOBNO),
                    QStringLiteral("FUELTYPE|FTDESC"), QStringLiteral("C|C"), QStringLiteral("2|50"),
                    QStringLiteral("Fuel Type|Description"), QStringLiteral("1000|4200"), QStringLiteral("0|0"), 2,
                    company(intCONO), kCONO, Value(strJOBNO), kJOBNO);
}

QString cvlRGTETLISTSearch(const QString& strUSERPATH, const QString& strDATAPATH, const QString& strRNAME,
                           const QString& strEQNO, std::int32_t lngEQTAG, bool bolTemp)
{
    return qvSearch(bolTemp ? strUSERPATH : strDATAPATH, bolTemp ? QStringLiteral("CVLUSER") : kModule,
                    QStringLiteral("ETLIST"), QStringLiteral("ETEQUDATE"),
                    QStringLiteral("Search Equipment Time Card Items"),
                    QStringLiteral("Time for ") + strEQNO.trimmed() + QLatin1Char(' ') + strRNAME.trimmed(),
                    QStringLiteral("LDATE|CONO|JOBNO|ET"), QStringLiteral("C|N##|C|N###.00"),
                    QStringLiteral("10|2|8|6"), QStringLiteral("Date|Co. #|Job #|ET|"),
                    QStringLiteral("1200|800|1000|1200"), QStringLiteral("0|2|2|2"), 1, tag32(lngEQTAG),
                    QStringLiteral("EQTAG"));
}

QString cvlRGTWOSearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("RGTWOLIST"), QStringLiteral("RGTWONO"),
                    QStringLiteral("Search Eq. Maintenance Workorders"), QStringLiteral("Eq. Maint. Workorders"),
                    QStringLiteral("RGTWONO|REMARKS"), QStringLiteral("C|C"), QStringLiteral("10|40"),
                    QStringLiteral("W/O No.|Remarks"), QStringLiteral("1500|6000"), QStringLiteral("0|0"), 1);
}

QString cvlRGTWOEQSearch(const QString& strDATAPATH, const QString& strEQNO, std::int32_t lngEQTAG)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("RGTWOLIST"), QStringLiteral("RGTWOEQTAG"),
                    QStringLiteral("Search Equipment Maintenance Workorders"),
                    QStringLiteral("W/Os for Equip #: ") + strEQNO, QStringLiteral("RGTWONO|REMARKS"),
                    QStringLiteral("C|C"), QStringLiteral("10|40"), QStringLiteral("W/O No.|Remarks"),
                    QStringLiteral("1500|6000"), QStringLiteral("0|0"), 1, tag32(lngEQTAG), QStringLiteral("EQTAG"));
}

namespace {

QString rentalAgreementSearch(const QString& strDATAPATH, const QString& index, const QString& caption,
                              const QString& title, const Value& key, const QString& keyField)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("RGTRALIST"), index, caption, title,
                    QStringLiteral("RGTRANO|CONO|JOBNO|FDATE|CUSPONO"), QStringLiteral("C|N|C|C|C"),
                    QStringLiteral("10|2|8|10|20"), QStringLiteral("RA Number|Co.|Job #|Date|Customer PO"),
                    QStringLiteral("1000|300|900|1000|2000"), QStringLiteral("0|0|0|0|0"), 1, key, keyField);
}

}   // namespace

QString cvlRGTRASearch(const QString& strDATAPATH)
{
    return rentalAgreementSearch(strDATAPATH, QStringLiteral("RGTRANO"), QStringLiteral("Search Rental Agreements"),
                                 QStringLiteral("Rental Agreements"), Value::integer(0), QString());
}

QString cvlRGTRACUSSearch(const QString& strDATAPATH, const QString& strCUSNO, const QString& strCUSNAME,
                          std::int32_t lngCUSTAG)
{
    return rentalAgreementSearch(strDATAPATH, QStringLiteral("RGTRACUSTAG"),
                                 QStringLiteral("Search Rental Agreements By Customer"),
                                 QStringLiteral("R/As for Customer: ") + customerText(strCUSNO, strCUSNAME),
                                 tag32(lngCUSTAG), QStringLiteral("CUSTAG"));
}

QString cvlRGTRAISearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("RGTRAIBLIST"), QStringLiteral("RGTRAIINVNO"),
                    QStringLiteral("Search Rental Agreement Invoices"), QStringLiteral("Rental Agreement Invoices"),
                    QStringLiteral("INVNO|FDATE|FSTART|FSTOP"), QStringLiteral("C|C|C|C"),
                    QStringLiteral("20|10|10|10"), QStringLiteral("Invoice #|Date|Start Date|Stop Date"),
                    QStringLiteral("2000|1500|1500|1500"), QStringLiteral("0|0|0"), 1);
}

namespace {

QString repairOrderSearch(const QString& strDATAPATH, const QString& index, const QString& caption,
                          const QString& title, const QString& fields, const QString& types, const QString& sizes,
                          const QString& headers, const QString& widths, const QString& aligns,
                          const Value& key = Value::integer(0), const QString& keyField = QString())
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("RGTROLIST"), index, caption, title, fields, types, sizes,
                    headers, widths, aligns, 1, key, keyField);
}

const QString kRepairOrders = QStringLiteral("Repair Orders");

}   // namespace

QString cvlRGTROSearch(const QString& strDATAPATH)
{
    return repairOrderSearch(strDATAPATH, QStringLiteral("RGTRONO"), QStringLiteral("Search Repair Orders"),
                             kRepairOrders, QStringLiteral("RGTRONO|FDATE|UNITNO|SHORTINST"), QStringLiteral("C|C|C|C"),
                             QStringLiteral("10|10|10|50"), QStringLiteral("R/O Number|Date|Unit #|Instructions"),
                             QStringLiteral("1500|1500|1500|5000"), QStringLiteral("0|0|0|0"));
}

QString cvlRGTROTDCSearch(const QString& strDATAPATH)
{
    return repairOrderSearch(strDATAPATH, QStringLiteral("RGTROTDC"), QStringLiteral("Search Repair Orders by TDN"),
                             kRepairOrders, QStringLiteral("TOWDOCNO|RGTRONO|FDATE|UNITNO|SHORTINST"),
                             QStringLiteral("C|C|C|C|C"), QStringLiteral("8|10|10|10|50"),
                             QStringLiteral("Tow Doc. #|R/O Number|Date|Unit #|Instructions"),
                             QStringLiteral("1500|1500|1500|1500|5000"), QStringLiteral("0|0|0|0|0"));
}

QString cvlRGTROCUSPONOSearch(const QString& strDATAPATH)
{
    return repairOrderSearch(strDATAPATH, QStringLiteral("RGTROCUSPONO"),
                             QStringLiteral("Search R/Os by Customer PO #"), kRepairOrders,
                             QStringLiteral("CUSPONO|RGTRONO|FDATE|UNITNO|SHORTINST"), QStringLiteral("C|C|C|C|C"),
                             QStringLiteral("20|10|10|10|50"),
                             QStringLiteral("Cust. PO #|R/O Number|Date|Unit #|Instructions"),
                             QStringLiteral("2000|1500|1500|1500|5000"), QStringLiteral("0|0|0|0|0"));
}

QString cvlRGTROUNITNOSearch(const QString& strDATAPATH)
{
    return repairOrderSearch(strDATAPATH, QStringLiteral("RGTROUNITNO"),
                             QStringLiteral("Search Repair Orders by Unit #"), kRepairOrders,
                             QStringLiteral("UNITNO|RGTRONO|FDATE|SHORTINST"), QStringLiteral("C|C|C|C"),
                             QStringLiteral("10|10|10|50"), QStringLiteral("Unit #|R/O Number|Date|Instructions"),
                             QStringLiteral("1500|1500|1500|5000"), QStringLiteral("0|0|0|0"));
}

QString cvlRGTROVINSearch(const QString& strDATAPATH)
{
    return repairOrderSearch(strDATAPATH, QStringLiteral("RGTROVIN"), QStringLiteral("Search Repair Orders by VIN"),
                             kRepairOrders, QStringLiteral("VIN|RGTRONO|FDATE|SHORTINST"), QStringLiteral("C|C|C|C"),
                             QStringLiteral("17|10|10|50"), QStringLiteral("VIN|R/O Number|Date|Instructions"),
                             QStringLiteral("2000|1500|1500|5000"), QStringLiteral("0|0|0|0"));
}

QString cvlRGTROCUSUNITSearch(const QString& strDATAPATH, const QString& strCUSNO, const QString& strCUSNAME,
                              std::int32_t lngCUSTAG)
{
    return repairOrderSearch(strDATAPATH, QStringLiteral("RGTROCUSTAG"),
                             QStringLiteral("Search Repair Orders by Customer and Unit Number"),
                             QStringLiteral("R/Os for Customer: ") + customerText(strCUSNO, strCUSNAME),
                             QStringLiteral("UNITNO|RGTRONO|FDATE|SHORTINST"), QStringLiteral("C|C|C|C"),
                             QStringLiteral("10|10|10|50"), QStringLiteral("Unit #|R/O Number|Date|Instructions"),
                             QStringLiteral("2000|1500|1500|5000"), QStringLiteral("0|0|0|0"), tag32(lngCUSTAG),
                             QStringLiteral("CUSTAG"));
}

QString cvlRGTROCUSRONOSearch(const QString& strDATAPATH, const QString& strCUSNO, const QString& strCUSNAME,
                              std::int32_t lngCUSTAG)
{
    return repairOrderSearch(strDATAPATH, QStringLiteral("RGTROCUSTAGRONO"),
                             QStringLiteral("Search Repair Orders by Customer and Repair Order Number"),
                             QStringLiteral("R/Os for Customer: ") + customerText(strCUSNO, strCUSNAME),
                             QStringLiteral("RGTRONO|UNITNO|FDATE|SHORTINST"), QStringLiteral("C|C|C|C"),
                             QStringLiteral("10|10|10|50"), QStringLiteral("R/O Number|Unit #|Date|Instructions"),
                             QStringLiteral("1500|2000|1500|5000"), QStringLiteral("0|0|0|0"), tag32(lngCUSTAG),
                             QStringLiteral("CUSTAG"));
}

QString cvlRGTROLBRATESSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("RGTROLBRATES"), QStringLiteral("RGTROLBRATES"),
                    QStringLiteral("Search R/O Labor Billing Rates"),
                    QStringLiteral("R/O Labor Billing Rates") + companyJobText(intCONO, strJOBNO),
                    QStringLiteral("COSTCODEA|LABORRATE"), QStringLiteral("C|N####.00"), QStringLiteral("6|30"),
                    QStringLiteral("Cost Code|Billing Rate"), QStringLiteral("2000|1200"), QStringLiteral("0|0"), 2,
                    company(intCONO), kCONO, Value(strJOBNO), kJOBNO);
}

QString cvlRGTTASKCODESSearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("TASKCODES"), QStringLiteral("TASKCODE|TASKNAME"),
                    QStringLiteral("Search Task Codes"), QStringLiteral("Task Codes"),
                    QStringLiteral("TASKCODE|TASKNAME"), QStringLiteral("N|C"), QStringLiteral("3|50"),
                    QStringLiteral("Task Code|Descripiton"), QStringLiteral("1000|6000"), QStringLiteral("0|0"), 1);
}

QString cvlRGTROTYPESSearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("ROTYPES"), QStringLiteral("ROTYPE"),
                    QStringLiteral("Search Repair Order Types"), QStringLiteral("Repair Order Types"),
                    QStringLiteral("ROTYPE|ROTNAME"), QStringLiteral("C|C"), QStringLiteral("3|30"),
                    QStringLiteral("R/O Type|Descripiton"), QStringLiteral("1000|4000"), QStringLiteral("0|0"), 1);
}

QString cvlRGTROISearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("RGTROILIST"), QStringLiteral("RGTROIINVNO"),
                    QStringLiteral("Search Repair Order Invoices"), QStringLiteral("Repair Order Invoices"),
                    QStringLiteral("INVNO|FDATE|DATEDUE"), QStringLiteral("C|C|C"), QStringLiteral("20|10|10"),
                    QStringLiteral("Invoice #|Date|Date Due"), QStringLiteral("2000|1500|1500"),
                    QStringLiteral("0|0|0"), 1);
}

QString cvlRGTCUSSearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("CUSTOMERS"), QStringLiteral("CUSNAME|CUSNO"),
                    QStringLiteral("Search Customers"), QStringLiteral("Customers"), QStringLiteral("NAME|CUSNO"),
                    QStringLiteral("C|C"), QStringLiteral("30|7"), QStringLiteral("Customer Name|Number"),
                    QStringLiteral("4800|1000"), QStringLiteral("0|0"), 1);
}

QString cvlRGTROVVINSearch(const QString& strDATAPATH, const QString& strCUSNAME, std::int32_t lngCUSTAG)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("RGTROVLIST"), QStringLiteral("RGTROVCUSTAG"),
                    QStringLiteral("Search Customer Vehicle List"),
                    QStringLiteral("VIN #'s for Customer: ") + strCUSNAME, QStringLiteral("VIN|UNITNO"),
                    QStringLiteral("C|C"), QStringLiteral("17|10"), QStringLiteral("VIN|Unit #"),
                    QStringLiteral("2000|1400"), QStringLiteral("0|0"), 1, tag32(lngCUSTAG), QStringLiteral("CUSTAG"));
}

QString cvlRGTROVUNITNOSearch(const QString& strDATAPATH, const QString& strCUSNAME, std::int32_t lngCUSTAG)
{
    return qvSearch(strDATAPATH, kModule, QStringLiteral("RGTROVLIST"), QStringLiteral("RGTROVUNITNO"),
                    QStringLiteral("Search Customer Vehicle List"),
                    QStringLiteral("UNITNO #'s for Customer: ") + strCUSNAME, QStringLiteral("UNITNO|VIN"),
                    QStringLiteral("C|C"), QStringLiteral("10|17"), QStringLiteral("Unit #|VIN"),
                    QStringLiteral("1400|2000"), QStringLiteral("0|0"), 1, tag32(lngCUSTAG), QStringLiteral("CUSTAG"));
}

// ---- materials database ------------------------------------------------------------------------

QString cvlBNWVENDORSSearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kMaterials, QStringLiteral("VENDORS"), QStringLiteral("VENNAME|VENNO"),
                    QStringLiteral("Search Vendors"), QStringLiteral("Vendors"), QStringLiteral("NAME|VENNO"),
                    QStringLiteral("C|C"), QStringLiteral("40|10"), QStringLiteral("Name|Number"),
                    QStringLiteral("5000|1600"), QStringLiteral("0|0"), 1);
}

QString cvlBNWILCLISTSearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kMaterials, QStringLiteral("ILCLIST"), QStringLiteral("ILCCODE|ILCNAME"),
                    QStringLiteral("Search Inventory Location Codes"), QStringLiteral("ILC Codes"),
                    QStringLiteral("ILCCODE|ILCNAME"), QStringLiteral("C|C"), QStringLiteral("2|40"),
                    QStringLiteral("Code|Description"), QStringLiteral("1000|5000"), QStringLiteral("0|0"), 2);
}

QString cvlBNWSERIESCODESSearch(const QString& strDATAPATH, std::int32_t lngILCTAG)
{
    return qvSearch(strDATAPATH, kMaterials, QStringLiteral("SERIESCODES"), QStringLiteral("SERIESCODE|SERIESNAME"),
                    QStringLiteral("Search Series Codes"), QStringLiteral("Series Codes"),
                    QStringLiteral("SERIESCODE|SERIESNAME"), QStringLiteral("C|C"), QStringLiteral("3|40"),
                    QStringLiteral("Code|Description"), QStringLiteral("1000|5000"), QStringLiteral("0|0"), 1,
                    tag32(lngILCTAG), QStringLiteral("ILCTAG"));
}

QString cvlBNWSUBCATEGORIESSearch(const QString& strDATAPATH, const QString& strSERIESCODE,
                                  const QString& strSERIESNAME, std::int32_t lngSERIESTAG)
{
    return qvSearch(strDATAPATH, kMaterials, QStringLiteral("SUBCATEGORIES"), QStringLiteral("SUBCATNAME|SUBCATCODE"),
                    QStringLiteral("Search Subcategories"),
                    QStringLiteral("Subcategories for Series Code: ") + strSERIESCODE + QLatin1Char(' ') + strSERIESNAME,
                    QStringLiteral("SUBCATNAME|SUBCATCODE"), QStringLiteral("C|C"), QStringLiteral("40|4"),
                    QStringLiteral("Description|Code"), QStringLiteral("6000|1000"), QStringLiteral("0|0"), 1,
                    tag32(lngSERIESTAG), QStringLiteral("SERIESTAG"));
}

QString cvlBNWPOVENSearch(const QString& strDATAPATH, std::int32_t lngVENTAG, const QString& strVENNO,
                          const QString& strVENNAME)
{
    return qvSearch(strDATAPATH, kMaterials, QStringLiteral("POLIST"), QStringLiteral("POVEN"),
                    QStringLiteral("Search Purchase Orders"),
                    QStringLiteral("Purchase Orders for Vendor: ") + strVENNO + QStringLiteral(" - ") + strVENNAME,
                    QStringLiteral("LDATE|PONO|CONO|JOBNO|INTEND|AMOUNT"), QStringLiteral("C|C|N|C|C|N###,###,###.00"),
                    QStringLiteral("10|16|2|4|70|14"), QStringLiteral("Date|PO Number|Co|Job|Intended Use|Amount"),
                    QStringLiteral("800|1400|600|800|5000|1600"), QStringLiteral("0|2|2|2|0|1"), 1, tag32(lngVENTAG),
                    QStringLiteral("VENTAG"), Value::integer(0), QString(), Value::integer(0), QString(), Value(),
                    QString(), QStringLiteral("Type the date as  YYYYMMDD"));
}

QString cvlBNWPOCOJOBSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO)
{
    return qvSearch(strDATAPATH, kMaterials, QStringLiteral("POLIST"), QStringLiteral("POLIST"),
                    QStringLiteral("Search Purchase Orders"),
                    QStringLiteral("POs for Co.: ") + companyText(intCONO) + QStringLiteral(" and Job: ") + strJOBNO,
                    QStringLiteral("PONO|FDATE"), QStringLiteral("C|C"), QStringLiteral("16|10"),
                    QStringLiteral("PO Number|Date"), QStringLiteral("2000|2000"), QStringLiteral("0|0"), 1,
                    company(intCONO), kCONO, Value(strJOBNO), kJOBNO);
}

QString cvlBNWPOSearch(const QString& strDATAPATH)
{
    return qvSearch(strDATAPATH, kMaterials, QStringLiteral("POLIST"), QStringLiteral("PONO"),
                    QStringLiteral("Search Purchase Orders"), QStringLiteral("Purchase Orders"),
                    QStringLiteral("PONO|FDATE|INTEND"), QStringLiteral("C|C|C"), QStringLiteral("16|10,70"),
                    QStringLiteral("PO Number|Date|Intended Use"), QStringLiteral("1600|1200|7000"),
                    QStringLiteral("0|0|0"), 1);
}
