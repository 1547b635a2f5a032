#pragma once
// The lookup catalogue: one procedure per lookup, each a fixed search over one table shown in the
// search window (qvSearch). Every lookup returns the bookmark text of the row the user chose, or
// " " when nothing was chosen, unchanged; the caller positions its own recordset of the same
// table with it. The lookups keep nothing and open nothing themselves; failures of the window are
// its own (and answer " ").
//
// Folders are the job-site folder unless named otherwise. Company numbers are 16-bit; in titles a
// company shows right-justified in two characters and a job number exactly as passed.

#include <QString>

#include <cstdint>

// ---- the master database "MAIN" and the download utility's "ZYPMAIN" ---------------------------

QString cvlCONOSearch(const QString& strDATAPATH);
QString cvlJOBNOSearch(const QString& strDATAPATH, std::int16_t intCONO);
QString cvlPESearch(const QString& strDATAPATH);
QString cvlEMPSearch(const QString& strDATAPATH);
QString cvlPCODESearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO);
// bolShowRates adds the current pay rate as a fourth column.
QString cvlCCODESearch(const QString& strDATAPATH, const QString& strPCODE, const QString& strPCNAME,
                       std::int16_t intPCTAG, bool bolShowRates);
QString cvlUDSSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO);
QString cvlLOCSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO);
QString cvlSTATESearch(const QString& strDATAPATH);
// The cost codes of group A, B or C of a job. An empty group label means the job does not define
// the group: the "Invalid Cost Code" box, and " " without a search.
QString cvlCCASearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO,
                     const QString& strCCLabel);
QString cvlCCBSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO,
                     const QString& strCCLabel);
QString cvlCCCSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO,
                     const QString& strCCLabel);
// strZYPPATH: the download utility's folder.
QString cvlZYPPROJSearch(const QString& strZYPPATH);
// The rows of the module's own cross-reference for the company and job.
QString cvlBQYXREFSearch(const QString& strDATAPATH, const QString& strMODULEID, std::int16_t intCONO,
                         const QString& strJOBNO);

// The plural of a cost-code group label as the cost-code lookups show it ("Phase" -> "Phases",
// "ACTIVITY" -> "Activities", "Cost Items" stays).
QString cvlCCLabelPlural(const QString& strCCLabel);

// ---- the module database "CVLRGT" ---------------------------------------------------------------

QString cvlRGTEQNOSearch(const QString& strDATAPATH);
QString cvlRGTCATCODESearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO);
QString cvlRGTSUBCATSearch(const QString& strDATAPATH, const QString& strCATCODE, const QString& strCATNAME,
                           std::int16_t intCATTAG);
QString cvlRGTSCRATESSearch(const QString& strDATAPATH, const QString& strSUBCAT, const QString& strSCNAME,
                            std::int16_t intSCTAG);
QString cvlRGTRATECODESSearch(const QString& strDATAPATH, std::int16_t intCONO);
QString cvlRGTFUELTYPESSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO);
// With bolTemp the user's temporary usage lines in "CVLUSER" of strUSERPATH, else the job site's.
QString cvlRGTETLISTSearch(const QString& strUSERPATH, const QString& strDATAPATH, const QString& strRNAME,
                           const QString& strEQNO, std::int32_t lngEQTAG, bool bolTemp);
QString cvlRGTWOSearch(const QString& strDATAPATH);
QString cvlRGTWOEQSearch(const QString& strDATAPATH, const QString& strEQNO, std::int32_t lngEQTAG);
QString cvlRGTRASearch(const QString& strDATAPATH);
QString cvlRGTRACUSSearch(const QString& strDATAPATH, const QString& strCUSNO, const QString& strCUSNAME,
                          std::int32_t lngCUSTAG);
QString cvlRGTRAISearch(const QString& strDATAPATH);
QString cvlRGTROSearch(const QString& strDATAPATH);
QString cvlRGTROTDCSearch(const QString& strDATAPATH);
QString cvlRGTROCUSPONOSearch(const QString& strDATAPATH);
QString cvlRGTROUNITNOSearch(const QString& strDATAPATH);
QString cvlRGTROVINSearch(const QString& strDATAPATH);
QString cvlRGTROCUSUNITSearch(const QString& strDATAPATH, const QString& strCUSNO, const QString& strCUSNAME,
                              std::int32_t lngCUSTAG);
QString cvlRGTROCUSRONOSearch(const QString& strDATAPATH, const QString& strCUSNO, const QString& strCUSNAME,
                              std::int32_t lngCUSTAG);
QString cvlRGTROLBRATESSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO);
QString cvlRGTTASKCODESSearch(const QString& strDATAPATH);
QString cvlRGTROTYPESSearch(const QString& strDATAPATH);
QString cvlRGTROISearch(const QString& strDATAPATH);
QString cvlRGTCUSSearch(const QString& strDATAPATH);
QString cvlRGTROVVINSearch(const QString& strDATAPATH, const QString& strCUSNAME, std::int32_t lngCUSTAG);
QString cvlRGTROVUNITNOSearch(const QString& strDATAPATH, const QString& strCUSNAME, std::int32_t lngCUSTAG);

// ---- the materials database "CVLBNW" ------------------------------------------------------------

QString cvlBNWVENDORSSearch(const QString& strDATAPATH);
QString cvlBNWILCLISTSearch(const QString& strDATAPATH);
QString cvlBNWSERIESCODESSearch(const QString& strDATAPATH, std::int32_t lngILCTAG);
QString cvlBNWSUBCATEGORIESSearch(const QString& strDATAPATH, const QString& strSERIESCODE,
                                  const QString& strSERIESNAME, std::int32_t lngSERIESTAG);
QString cvlBNWPOVENSearch(const QString& strDATAPATH, std::int32_t lngVENTAG, const QString& strVENNO,
                          const QString& strVENNAME);
QString cvlBNWPOCOJOBSearch(const QString& strDATAPATH, std::int16_t intCONO, const QString& strJOBNO);
QString cvlBNWPOSearch(const QString& strDATAPATH);
