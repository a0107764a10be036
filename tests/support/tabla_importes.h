#pragma once
// Typed amounts and percentages with the cents every screen must give for them: the
// client receipt and the owner payment screens both run this one table.

#include <QtGlobal>

namespace velmora::prueba {

struct ImporteTecleado {
    const char* texto;
    qint64 centimos; // empty or not a number: 0
};

inline constexpr ImporteTecleado kImportesTecleados[] = {
    {"1,005", 101}, {"0,285", 29}, {"-0,005", -1}, {"12,554", 1255}, {"1.050,55", 105055}, {"999.999,995", 100'000'000},
    {"abc", 0},
};

struct PorcentajeTecleado {
    const char* base;       // typed in "Importe Alquiler"
    const char* porcentaje; // answered to the tax prompt
    qint64 centimos;
};

inline constexpr PorcentajeTecleado kPorcentajesTecleados[] = {
    {"15,00", "2,3", 35}, {"333,33", "15", 5000}, {"1050,55", "7", 7354},
    {"0,50", "1", 1},     {"1000", "21", 21000},  {"0,01", "0,001", 0},
};

// Amounts no box may take: each is refused with a message and nothing is stored.
inline constexpr const char* kImportesEnormes[] = {"99999999999999999999", "9999999999999999", "1.000.000.000.000,00",
                                                   "1e20"};

} // namespace velmora::prueba
