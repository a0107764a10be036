#pragma once
// A creditor's SEPA data that the bank's schema accepts, for the tests and benches
// that write a SEPA file; each changes what it is about (names, the IBAN's spacing).

#include "remittances/fichero_sepa.h"

#include <QDate>
#include <QString>

namespace velmora::prueba {

inline DatosSepa datos_sepa_prueba(const QString& presentador, const QString& acreedor)
{
    DatosSepa d;
    d.nombre_presentador = presentador;
    d.identificador = QStringLiteral("ES97000B12345678");
    d.tipo_adeudos = QStringLiteral("CORE");
    d.nombre_acreedor = acreedor;
    d.pais_acreedor = QStringLiteral("ES");
    d.iban_acreedor = QStringLiteral("ES9121000418450200051332");
    d.bic_acreedor = QStringLiteral("CAIXESBBXXX");
    d.fecha_emision = QDate(2021, 3, 5);
    d.fecha_cargo = QDate(2021, 3, 6);
    d.cabecera = cabecera_sepa_defecto;
    d.iso = iso_sepa_defecto;
    return d;
}

} // namespace velmora::prueba
