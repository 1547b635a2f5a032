#pragma once
// Lookups of the cost-code windows. Each answers the chosen row's bookmark text, " " when nothing
// was chosen.

#include <QString>

#include <cstdint>

// The cost codes of group "A", "B" or "C" of a job (the group's lookup of the catalogue, titled
// with the group's name).
QString cvlCCGroupSearch(const QString& strGroupID, const QString& strDATAPATH, std::int16_t intCONO,
                         const QString& strJOBNO, const QString& strCCNAME);

// A company's general-ledger codes (GLCODES of the materials module's "CVLBNW.mdb"), by
// description or by code.
QString cvlGLCODESearch(const QString& strDATAPATH, std::int16_t intCONO);
