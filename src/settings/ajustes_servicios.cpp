#include "settings/ajustes_servicios.h"

#include "core/base_datos.h"
#include "core/controles.h"
#include "core/globales.h"

#include <QComboBox>

namespace velmora {

// The option-list and towns screens open here once they are built.
void abrir_ficha_combos(const QString& nombre_combo, QWidget*) { g.nombre_combo_actual = nombre_combo; }

void abrir_ficha_poblaciones(QWidget*) {}

QStringList opciones_combo(const QString& nombre_combo)
{
    const Consulta c = abrir_consulta(
        QStringLiteral("select texto_combo from menu_combos where nombre_combo = ? order by id"), {nombre_combo});
    QStringList lista;
    for (int i = 0; i < c.total(); ++i) lista << c.valor(i, 0).toString();
    return lista;
}

void rellenar_combo_poblaciones(QComboBox* combo, const QString& provincia)
{
    combo->clear();
    combo->setEditText(QString());
    try {
        const Consulta c = provincia.isEmpty()
            ? abrir_consulta(QStringLiteral("select id, poblacion from poblaciones order by poblacion, id"))
            : abrir_consulta(QStringLiteral("select id, poblacion from poblaciones where provincia = ? "
                                            "order by poblacion, id"),
                             {provincia});
        for (int i = 0; i < c.total(); ++i) combo->addItem(c.valor(i, 1).toString(), c.valor(i, 0));
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

QString provincia_de_poblacion(qint64 id_poblacion)
{
    const Consulta c = abrir_consulta(QStringLiteral("select provincia from poblaciones where id = ?"), {id_poblacion});
    return c.vacia() ? QString() : c.valor(0, 0).toString();
}

} // namespace velmora
