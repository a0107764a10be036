#pragma once
// The expense sheet: one card per expense (date, property, client, title, concept,
// amount, who paid), under the logo and the title "Gastos Generales".

#include "owner_accounts/gastos_datos.h"

#include <optional>

#include <QString>
#include <QVector>

class QWidget;

namespace velmora {

// The page for these expenses; values HTML-escaped, a concept's line breaks kept.
// No expense gives an empty page.
QString pagina_hoja_gastos(const QVector<GastoHoja>& gastos, const QString& simbolo);
// Writes the sheet of one expense (`id`) or of every expense of a property (`id_casa`)
// to visor.html and shows it in Visor over `padre`. A failure shows "Ocurrió un Error: "
// and the reason (no icon) and shows no preview.
void Imprimir_Gastos(std::optional<qint64> id, std::optional<qint64> id_casa, QWidget* padre);

} // namespace velmora
