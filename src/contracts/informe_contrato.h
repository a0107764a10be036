#pragma once
// Plantilla_Contratos: one generated contract on paper, the agency's logo and the date
// at the top, then the contract's text with its fields filled in.

#include "core/informes.h"

class QWidget;

namespace velmora {

// The report as declared, for the merged contract `rtf` (its text is printed, one band
// per paragraph so that a long contract runs over the pages; no RTF code is printed).
Informe Plantilla_Contratos(const QString& rtf);
// The report of contract `id_contrato` (its merge as the document gets it); a contract
// that does not exist prints no text. Throws ErrorBD.
Informe Plantilla_Contratos(qint64 id_contrato);
// Shows it in the print preview, for the contract in g_contratos.id_contrato_generado; a
// failure is reported.
void ver_Plantilla_Contratos(QWidget* padre = nullptr);

} // namespace velmora
