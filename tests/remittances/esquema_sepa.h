#pragma once
// Validation of a SEPA file against the bank's schema (pain.008.001.02.xsd).

#include <QByteArray>
#include <string>

namespace velmora::prueba {

// The schema's complaints about the document, "" when it is valid.
std::string errores_xsd(const QByteArray& xml);

} // namespace velmora::prueba
