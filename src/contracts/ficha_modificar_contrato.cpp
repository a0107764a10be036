#include "contracts/ficha_modificar_contrato.h"

#include "contracts/contratos_datos.h"
#include "contracts/documento_contrato.h"
#include "contracts/elegir.h"
#include "core/controles.h"
#include "core/paleta.h"
#include "core/traspasos_casas.h"
#include "core/traspasos_contratos.h"
#include "properties/casas_servicios.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace velmora {

Ficha_Modificar_Contrato::Ficha_Modificar_Contrato(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Modificar_Contrato"));
    setWindowTitle(QStringLiteral("Velmora"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 8100, 2550);
    Label_Titulo = crear_titulo(c, QStringLiteral("Modificar Contratos"), 8070);
    Label_Contratos = crear_etiqueta(c, QStringLiteral("Label_Contratos"), QStringLiteral("Vivienda:"), 300, 735, 1150, 285);
    Combo_Casas = crear_control<QComboBox>(c, QStringLiteral("Combo_Casas"), 1500, 690, 5700, 345);
    Combo_Casas->setEditable(true);
    Combo_Casas->setInsertPolicy(QComboBox::NoInsert);
    Picture_Buscar = crear_control<QToolButton>(c, QStringLiteral("Picture_Buscar"), 7320, 660, 480, 405);
    Picture_Buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Label1 = crear_etiqueta(c, QStringLiteral("Label1"), QStringLiteral("Plantilla:"), 300, 1275, 1150, 285);
    Combo_Contratos = crear_control<QComboBox>(c, QStringLiteral("Combo_Contratos"), 1500, 1230, 5700, 345);
    Combo_Contratos->setEditable(true);
    Combo_Contratos->setInsertPolicy(QComboBox::NoInsert);
    Command_Modificar_Contrato = crear_boton(c, QStringLiteral("Command_Modificar_Contrato"),
                                             QStringLiteral("Modificar Contrato"), 1500, 1830, 2775, 450);
    Command_Eliminar = crear_boton(c, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar"), 4425, 1830, 2775, 450);
    poner_negrita(Command_Modificar_Contrato);
    poner_negrita(Command_Eliminar);
    Command_Eliminar->setEnabled(false);
    connect(Command_Modificar_Contrato, &QPushButton::clicked, this, [this] { Command_Modificar_Contrato_Click(); });
    connect(Command_Eliminar, &QPushButton::clicked, this, [this] { Command_Eliminar_Click(); });
}

void Ficha_Modificar_Contrato::cargar()
{
    pintar_control(Command_Modificar_Contrato, g_paleta.color_resalte);
    pintar_control(Command_Eliminar, g_paleta.color_borrar);
    rellenar_combo_casas(Combo_Casas);
    Combo_Contratos->clear();
    try {
        for (const NombrePlantilla& p : nombres_plantillas()) Combo_Contratos->addItem(p.nombre, p.id);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

void Ficha_Modificar_Contrato::preparar(qint64 id_contrato, const QString& direccion, const QString& plantilla)
{
    entrar();
    id_contrato_ = id_contrato;
    g_contratos.id_contrato_actual = QString::number(id_contrato);
    Command_Modificar_Contrato->setEnabled(true);
    Command_Eliminar->setEnabled(true);
    Combo_Casas->setCurrentIndex(-1);
    Combo_Casas->setEditText(direccion);
    Combo_Casas->setEnabled(false);
    Picture_Buscar->setEnabled(false);
    const int i = Combo_Contratos->findText(plantilla, Qt::MatchExactly | Qt::MatchCaseSensitive);
    Combo_Contratos->setCurrentIndex(i);
    Combo_Contratos->setEditText(plantilla);
}

void Ficha_Modificar_Contrato::activar()
{
    // The property list is locked on the contract chosen in the list: a property left
    // pending by the list's own picker must not swap that contract for another one.
    g_casas.direccion_casa_preseleccionada.clear();
}

void Ficha_Modificar_Contrato::Command_Modificar_Contrato_Click()
{
    const QString nombre = Combo_Contratos->currentText();
    try {
        const qint64 id_plantilla = id_elegido(Combo_Contratos);
        if (id_plantilla <= 0 || !leer_plantilla(id_plantilla)) {
            mensaje(QStringLiteral("Selecciona una plantilla de la lista desplegable"), Botones::Aceptar, Icono::Critico);
            return;
        }
        if (!reasignar_contrato(id_contrato_, id_plantilla)) return;   // deleted meanwhile
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    g_contratos.id_contrato_actual = QString::number(id_contrato_);
    if (mensaje(QStringLiteral("Se ha asignado la plantilla") + QLatin1Char(' ') + nombre + QLatin1Char(' ')
                    + QStringLiteral("correctamente, ¿Desea Imprimirlo?"),
                Botones::SiNo)
        != Respuesta::Si)
        return;
    g_contratos.id_contrato_generado = g_contratos.id_contrato_actual;
    generar_documento_contrato(g_contratos.id_contrato_generado, nombre);
}

void Ficha_Modificar_Contrato::Command_Eliminar_Click()
{
    if (mensaje(QStringLiteral("¿Realmente desea eliminar el contrato?"), Botones::SiNo) != Respuesta::Si) return;
    if (id_contrato_ <= 0) {
        mensaje(QStringLiteral("Imposible eliminar el contrato, debes seleccionarlo anteriormente"), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    bool habia = false;
    try {
        habia = eliminar_contrato(id_contrato_);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (habia)
        mensaje(QStringLiteral("El contrato ha sido eliminado correctamente."), Botones::Aceptar, Icono::Informacion);
    else
        mensaje(QStringLiteral("El contrato no existe, puede que haya sido eliminado anteriormente."), Botones::Aceptar,
                Icono::Critico);
}

void abrir_modificar_contrato(const QString& id_contrato, const QString& direccion, const QString& plantilla,
                              QWidget* padre)
{
    pantalla<Ficha_Modificar_Contrato>().preparar(id_contrato.toLongLong(), direccion, plantilla);
    mostrar_pantalla<Ficha_Modificar_Contrato>(padre);
}

} // namespace velmora
