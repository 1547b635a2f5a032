#pragma once
// The lookup of a company's general-ledger codes (GLCODES of the materials module's "CVLBNW.mdb"),
// by description or by code, for the cost-code list of the materials module. Answers the chosen
// row's bookmark text, " " when nothing was chosen.

#include <QString>

#include <cstdint>

QString cvlGLCODESearch(const QString& strDATAPATH, std::int16_t intCONO);
