/*
 * Builds the controls that head the contract screens, and fills and reads the template list. The
 * item data links the two halves: filling stores each template's id there, and id_elegido gives it
 * back for the text on show.
 */
#include "contracts/listas_contratos.h"

#include "contracts/contratos_datos.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace velmora {

namespace {

Desplegable* lista(QWidget* c, const QString& nombre, int arriba)
{
    // Left and width are fixed so both lists line up: they end at 1500 + 5700 = 7200, just before
    // the button at 7320.
    auto* l = crear_control<Desplegable>(c, nombre, 1500, arriba, 5700, 345);
    l->setEditable(true);
    return l;
}

} // namespace

ListasContrato crear_listas_contrato(QWidget* c, const QString& titulo)
{
    ListasContrato l;
    l.Label_Titulo = crear_titulo(c, titulo, 8070);
    l.Label_Contratos = crear_etiqueta(c, QStringLiteral("Label_Contratos"), QStringLiteral("Vivienda:"), 300, 735,
                                       1150, 285);
    l.Combo_Casas = lista(c, QStringLiteral("Combo_Casas"), 690);
    l.Picture_Buscar = crear_control<QToolButton>(c, QStringLiteral("Picture_Buscar"), 7320, 660, 480, 405);
    l.Picture_Buscar->setIcon(c->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    l.Picture_Buscar->setToolTip(QStringLiteral("Buscar"));
    l.Label1 = crear_etiqueta(c, QStringLiteral("Label1"), QStringLiteral("Plantilla:"), 300, 1275, 1150, 285);
    l.Combo_Contratos = lista(c, QStringLiteral("Combo_Contratos"), 1230);
    return l;
}

void rellenar_combo_plantillas_contrato(Desplegable* lista)
{
    lista->clear();
    try {
        for (const NombrePlantilla& p : leer_aparte([] { return nombres_plantillas(); }))
            lista->addItem(p.nombre, p.id);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // Qt selects the first item added to an empty combo box, so the selection is cleared after
    // filling, and after a failed read too.
    lista->setCurrentIndex(-1);
    lista->setEditText(QString());
}

qint64 id_elegido(const Desplegable* lista)
{
    const int i = elemento_mostrado(lista);
    return i >= 0 ? lista->itemData(i).toLongLong() : 0;
}

} // namespace velmora
