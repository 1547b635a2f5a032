#pragma once
// The inventory item search of the materials module: one item of one inventory location, picked
// by one of eight searches (description, part number through the master list of part numbers,
// manufacturer's part number, UPC code, and the series-code and subcategory variants).
//
// Contract:
// - Returns the bookmark text of the chosen INVENTORY row of "CVLBNW.mdb" in strDATAPATH, or " "
//   when nothing was chosen (any dialog or the search cancelled, a part number whose item is gone).
// - intFILTERMODE 0 offers all eight options; 1 offers options 5 to 8 and takes the series of
//   options 5 and 6 from lngSERIESTAG without asking; 2 offers options 7 and 8 and takes series
//   and subcategory from the arguments without asking. Otherwise the series (and subcategory)
//   dialog asks, preset with the arguments.
// - Reads only; keeps nothing between calls.

#include <QString>

#include <cstdint>

QString cvlBNWINVSearch(const QString& strDATAPATH, std::int16_t intFILTERMODE, std::int32_t lngILCTAG,
                        std::int32_t lngSERIESTAG, std::int32_t lngSUBCATTAG);
