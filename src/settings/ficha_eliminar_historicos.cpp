/*
 * Deletes stored receipts of clients or owners, chosen by month, by property or by client, after
 * the user has confirmed. The click handlers check the input and describe the deletion in a Purga;
 * ejecutar then asks, deletes on a worker and reports the result. Panel 0 stands for clients and
 * panel 1 for owners wherever a panel number is passed. The client is not read from the screen but
 * from g_clientes, which is shared with the client search. While en_curso_ is set the screen
 * refuses to close.
 */
#include "settings/ficha_eliminar_historicos.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/listas_meses.h"
#include "core/registro_pantallas.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/traspasos_clientes.h"
#include "settings/historicos_datos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace velmora {

namespace {

Desplegable* lista(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho)
{
    auto* c = crear_control<Desplegable>(padre, nombre, izquierda, arriba, ancho, 315);
    // Editable, so a box can hold typed text that matches no item; the handlers therefore read the
    // text, and casa_elegida looks for the item behind it.
    c->setEditable(true);
    return c;
}

void vaciar_texto(Desplegable* c)
{
    // Both steps are needed, since an editable box can hold typed text while no item is selected.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

// Id of the property the box names: its chosen item, else the item whose text it
// holds (case blind); 0 when it names none.
qint64 casa_elegida(const Desplegable* c)
{
    const int i = elemento_mostrado(c);
    // 0 can mean "none" only as long as no property has that id; ejecutar stops when it gets it.
    return i >= 0 ? c->itemData(i).toLongLong() : 0;
}

} // namespace

Ficha_Eliminar_Historicos::Ficha_Eliminar_Historicos(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Eliminar_Historicos"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));

    Label_Titulo = crear_etiqueta(c, QStringLiteral("Label_Titulo"), QStringLiteral("Eliminar Históricos"), 0, 0, 14610,
                                  300);
    Label_Titulo->setAlignment(Qt::AlignCenter);
    Label_Titulo->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    Label_Atencion =
        crear_etiqueta(c, QStringLiteral("Label_Atencion"),
                       QStringLiteral("ATENCIÓN: Si elimina algún recibo, NO podrá recuperarlo. Se recomienda "
                                      "realizar copia de seguridad antes de utilizar alguna de estas funciones."),
                       285, 390, 14190, 555);
    Label_Atencion->setWordWrap(true);
    Label_Atencion->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    pintar_control(Label_Atencion, QString::number(192), QPalette::WindowText);

    Frame_Pagos = crear_control<QGroupBox>(c, QStringLiteral("Frame_Pagos"), 240, 1005, 14190, 3405);
    Frame_Pagos->setTitle(QStringLiteral("Gestión de Pagos"));
    Frame_Recibos_Clientes = crear_control<QGroupBox>(Frame_Pagos, QStringLiteral("Frame_Recibos_Clientes"), 360, 345,
                                                      6615, 2760);
    Frame_Recibos_Clientes->setTitle(QStringLiteral("Recibos a Clientes"));
    Frame_Recibos_Propietarios = crear_control<QGroupBox>(Frame_Pagos, QStringLiteral("Frame_Recibos_Propietarios"),
                                                          7155, 330, 6615, 2775);
    Frame_Recibos_Propietarios->setTitle(QStringLiteral("Recibos a Propietarios"));
    // Child widgets inherit the font of their group box, so the bold title font would spread to
    // everything inside; that is why the controls in the panels are given fonts of their own.
    const QFont titulo_panel = letra(QStringLiteral("Segoe UI"), 9.75, true);
    const QFont normal = letra(QStringLiteral("Verdana"), 8.25);
    for (QGroupBox* p : {Frame_Recibos_Clientes, Frame_Recibos_Propietarios}) p->setFont(titulo_panel);

    // The buttons share one left position and differ only in height, which has to match the row of
    // boxes they act on: 630 for the month, 1470 for the property and 2220 for the client.
    auto boton = [&](QWidget* panel, const QString& nombre, int arriba) {
        QPushButton* b = crear_boton(panel, nombre, QStringLiteral("Eliminar"), 5400, arriba, 1005, 300);
        b->setFont(normal);
        return b;
    };
    auto rotulo = [&](QWidget* panel, int i, const QString& texto, int arriba) {
        Label_Text[i] = crear_etiqueta(panel, QStringLiteral("Label_Text_%1").arg(i), texto, 240, arriba, 5000, 240);
        Label_Text[i]->setFont(normal);
    };
    const QString rotulo_mes = QStringLiteral("Eliminar todos los recibos de:");
    const QString rotulo_casa = QStringLiteral("Eliminar todos los recibos de la Vivienda:");
    // This order fixes the panel numbers that eliminar_mes and eliminar_casa are called with.
    QGroupBox* paneles[2] = {Frame_Recibos_Clientes, Frame_Recibos_Propietarios};
    for (int p = 0; p < 2; ++p) {
        QWidget* panel = paneles[p];
        // The clients' panel uses captions 0 to 2 and the owners' panel 3 and 4. The loop sets 0
        // and 1, then 3 and 4; number 2 is left for the client row, which only the first panel
        // has.
        rotulo(panel, p == 0 ? 0 : 3, rotulo_mes, 360);
        Combo_Mes[p] = lista(panel, QStringLiteral("Combo_Mes_%1").arg(p), 240, 630, 2445);
        Combo_Año[p] = lista(panel, QStringLiteral("Combo_Año_%1").arg(p), 2760, 630, 1260);
        auto* linea = crear_control<QFrame>(panel, QStringLiteral("Line_%1").arg(p), 240, 1080, 6165, 15);
        linea->setFrameShape(QFrame::HLine);
        rotulo(panel, p == 0 ? 1 : 4, rotulo_casa, 1200);
        Combo_Casa[p] = lista(panel, QStringLiteral("Combo_Casa_%1").arg(p), 240, 1470, 3750);
        for (Desplegable* b : {Combo_Mes[p], Combo_Año[p], Combo_Casa[p]}) b->setFont(normal);
    }
    Command_Eliminar_Todos_C = boton(Frame_Recibos_Clientes, QStringLiteral("Command_Eliminar_Todos_C"), 630);
    Command_Eliminar_Recibos_C_V = boton(Frame_Recibos_Clientes, QStringLiteral("Command_Eliminar_Recibos_C_V"), 1470);
    rotulo(Frame_Recibos_Clientes, 2, QStringLiteral("Eliminar todos los recibos del Cliente:"), 1950);
    Text_Cliente = crear_control<CajaTexto>(Frame_Recibos_Clientes, QStringLiteral("Text_Cliente"), 240, 2220, 3195,
                                            315);
    Text_Cliente->setFont(letra(QStringLiteral("Verdana"), 8.25, true));
    // For display only: the deletion takes id and name from g_clientes, so text typed here would
    // have no effect.
    Text_Cliente->setEnabled(false);
    Picture_Buscar_Clientes = crear_control<QToolButton>(Frame_Recibos_Clientes,
                                                         QStringLiteral("Picture_Buscar_Clientes"), 3510, 2130, 525,
                                                         450);
    Picture_Buscar_Clientes->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Picture_Buscar_Clientes->setAutoRaise(true);
    Picture_Buscar_Clientes->setToolTip(QStringLiteral("Buscar Cliente"));
    Command_Eliminar_Recibos_C_C = boton(Frame_Recibos_Clientes, QStringLiteral("Command_Eliminar_Recibos_C_C"), 2220);
    Command_Eliminar_Todos_P = boton(Frame_Recibos_Propietarios, QStringLiteral("Command_Eliminar_Todos_P"), 630);
    Command_Eliminar_Recibos_C_P = boton(Frame_Recibos_Propietarios, QStringLiteral("Command_Eliminar_Recibos_C_P"),
                                         1470);

    Label_Estado = crear_etiqueta(c, QStringLiteral("Label_Estado"), QStringLiteral("Eliminando:"), 12510, 4485, 1920,
                                  255);
    Label_Estado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_Estado->setFont(letra(QStringLiteral("Verdana"), 8.25, true));
    Label_Estado->hide();

    connect(Picture_Buscar_Clientes, &QToolButton::clicked, this,
            &Ficha_Eliminar_Historicos::Picture_Buscar_Clientes_Click);
    connect(Command_Eliminar_Todos_C, &QPushButton::clicked, this,
            &Ficha_Eliminar_Historicos::Command_Eliminar_Todos_C_Click);
    connect(Command_Eliminar_Recibos_C_V, &QPushButton::clicked, this,
            &Ficha_Eliminar_Historicos::Command_Eliminar_Recibos_C_V_Click);
    connect(Command_Eliminar_Recibos_C_C, &QPushButton::clicked, this,
            &Ficha_Eliminar_Historicos::Command_Eliminar_Recibos_C_C_Click);
    connect(Command_Eliminar_Todos_P, &QPushButton::clicked, this,
            &Ficha_Eliminar_Historicos::Command_Eliminar_Todos_P_Click);
    connect(Command_Eliminar_Recibos_C_P, &QPushButton::clicked, this,
            &Ficha_Eliminar_Historicos::Command_Eliminar_Recibos_C_P_Click);
}

void Ficha_Eliminar_Historicos::cargar()
{
    for (QGroupBox* f : {Frame_Pagos, Frame_Recibos_Clientes, Frame_Recibos_Propietarios})
        pintar_control(f, g_paleta.color_fondo, QPalette::Window);
    for (QPushButton* b : {Command_Eliminar_Todos_C, Command_Eliminar_Recibos_C_V, Command_Eliminar_Recibos_C_C,
                           Command_Eliminar_Todos_P, Command_Eliminar_Recibos_C_P})
        pintar_control(b, g_paleta.color_borrar);
    for (QLabel* l : Label_Text) pintar_control(l, g_paleta.color_letra, QPalette::WindowText);

    // Starting values in case the read fails: the year lists are then built from 2004 and the
    // property lists get no entries. If only the second read fails, the year already read is kept.
    int primer_anio = 2004;
    QVector<Elemento> casas;
    try {
        // Both reads share one call and write to the locals by reference, so they must be finished
        // before the lists are filled below.
        leer_aparte([&] {
            primer_anio = primer_anio_historicos();
            casas = casas_historicos();
        });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    for (int p = 0; p < 2; ++p) {
        rellenar_lista_meses(Combo_Mes[p]);
        rellenar_lista_anios(Combo_Año[p], primer_anio);
        llenar_lista(Combo_Casa[p], casas, &Elemento::texto, &Elemento::id);
        // Nothing is preselected, so the user has to choose before a deletion can start; the empty
        // tests in eliminar_mes and eliminar_casa depend on this.
        for (Desplegable* b : {Combo_Mes[p], Combo_Año[p], Combo_Casa[p]}) vaciar_texto(b);
    }
}

void Ficha_Eliminar_Historicos::activar()
{
    // With no client selected the box keeps the text it has.
    if (!g_clientes.id_cliente_preseleccionado.isEmpty())
        Text_Cliente->setText(g_clientes.nombre_cliente_preseleccionado);
}

void Ficha_Eliminar_Historicos::closeEvent(QCloseEvent* e)
{
    // A purge runs to its end before the screen can close.
    if (en_curso_) {
        // Ignoring the event keeps the window open, and the base class does not get to see it.
        e->ignore();
        return;
    }
    Pantalla::closeEvent(e);
}

void Ficha_Eliminar_Historicos::Picture_Buscar_Clientes_Click()
{
    // The choice is not returned here; it arrives through g_clientes, and activar puts the name in
    // the box.
    abrir_pantalla(QStringLiteral("Ficha_Buscar_Clientes"), this);
}

void Ficha_Eliminar_Historicos::ejecutar(Purga purga, const QString& asunto, const QString& final, int panel_casa)
{
    // No purge starts inside another: the question and the reports are modal boxes, and a
    // second click on the button pressed is part of that press (core/aplicacion.h).
    en_curso_ = true;
    // Puts the screen back to idle. Each way out after the label has been shown must call it, or
    // the label would stay visible and the screen could not be closed.
    auto fin = [this] {
        Label_Estado->hide();
        en_curso_ = false;
    };
    if (mensaje(QStringLiteral(
                    "¿Está seguro que desea eliminar todos los recibos de: %1? NO PODRÁ RECUPERARLOS EN UN FUTURO.")
                    .arg(asunto),
                Botones::SiNo)
        != Respuesta::Si) {
        // The label is still hidden at this point, so resetting the flag is enough.
        en_curso_ = false;
        return;
    }
    Label_Estado->show();
    if (panel_casa >= 0) {
        // The box is read here, on the window thread, because widgets must not be used from the
        // worker. Typed text that matches no property gives 0, and the purge ends before anything
        // is deleted.
        purga.id = casa_elegida(Combo_Casa[panel_casa]);
        if (purga.id == 0) {
            mensaje(QStringLiteral("No se ha encontrado la vivienda, vuelva a seleccionarla."), Botones::Aceptar,
                    Icono::Critico);
            fin();
            return;
        }
    }
    // Written by the worker through the reference capture and read only after trabajo_aparte has
    // returned.
    int n = 0;
    try {
        // The delete and its commit run on a worker, beside the windows.
        trabajo_aparte(QString(), [&](AvanceTrabajo&) { n = eliminar_recibos(purga); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        fin();
        return;
    } catch (...) {
        // Told by the event loop's handler (core/aplicacion.h); the next purge may start.
        fin();
        throw;
    }
    // No match is not an exception: the delete ran but found no receipts, so the user is told that
    // instead of success.
    if (n == 0) {
        mensaje(QStringLiteral("Imposible Eliminar: No se han encontrado recibos de ") + asunto, Botones::Aceptar,
                Icono::Critico);
        fin();
        return;
    }
    // The delete is already done here, so the number is the final count and not a progress value.
    Label_Estado->setText(QStringLiteral("Eliminando: %1").arg(n));
    // repaint() draws at once, so the count is visible before the message box opens.
    Label_Estado->repaint();
    mensaje(QStringLiteral("Todos los recibos de ") + asunto + final, Botones::Aceptar, Icono::Informacion);
    fin();
}

void Ficha_Eliminar_Historicos::eliminar_mes(int panel)
{
    const QString mes = Combo_Mes[panel]->currentText();
    // Trimmed once and then used for the check, the purge and the question alike, so " 2010 " is
    // handled as "2010" in all three.
    const QString anio = Combo_Año[panel]->currentText().trimmed();
    if (mes.isEmpty()) {
        mensaje(QStringLiteral("Debe seleccionar un mes"), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (!es_anio(anio)) {
        mensaje(QStringLiteral("Debe seleccionar un año"), Botones::Aceptar, Icono::Critico);
        return;
    }
    Purga p;
    p.tabla = panel == 0 ? TablaRecibos::Clientes : TablaRecibos::Propietarios;
    p.por = Purga::Por::Mes;
    p.mes = mes;
    p.anio = anio;
    // Month and year are complete here, so -1 tells ejecutar not to look up a property.
    ejecutar(p, mes + QStringLiteral(" - ") + anio, QStringLiteral(" han sido eliminados."), -1);
}

void Ficha_Eliminar_Historicos::eliminar_casa(int panel)
{
    const QString casa = Combo_Casa[panel]->currentText();
    if (casa.isEmpty()) {
        mensaje(QStringLiteral("Debe seleccionar una vivienda."), Botones::Aceptar, Icono::Critico);
        return;
    }
    // The id is left out on purpose of this function: passing the panel makes ejecutar look it up
    // in the same box once the user has agreed.
    Purga p;
    p.tabla = panel == 0 ? TablaRecibos::Clientes : TablaRecibos::Propietarios;
    p.por = Purga::Por::Casa;
    ejecutar(p, casa, QStringLiteral(" han sido eliminados."), panel);
}

void Ficha_Eliminar_Historicos::Command_Eliminar_Todos_C_Click() { eliminar_mes(0); }
void Ficha_Eliminar_Historicos::Command_Eliminar_Todos_P_Click() { eliminar_mes(1); }
void Ficha_Eliminar_Historicos::Command_Eliminar_Recibos_C_V_Click() { eliminar_casa(0); }
void Ficha_Eliminar_Historicos::Command_Eliminar_Recibos_C_P_Click() { eliminar_casa(1); }

void Ficha_Eliminar_Historicos::Command_Eliminar_Recibos_C_C_Click()
{
    // The picker's pending new client ("Añadir Nuevo") is no choice.
    bool ok = false;
    // An empty or non-numeric id leaves ok false, and the test below also refuses 0 and negative
    // numbers. "12" passes unless the name is the marker for a new client.
    const qint64 id = g_clientes.id_cliente_preseleccionado.toLongLong(&ok);
    if (!ok || id <= 0 || g_clientes.nombre_cliente_preseleccionado == MARCA_CLIENTE_NUEVO) {
        mensaje(QStringLiteral("Debe seleccionar un cliente"), Botones::Aceptar, Icono::Critico);
        return;
    }
    Purga p;
    p.tabla = TablaRecibos::Clientes;
    p.por = Purga::Por::Cliente;
    p.id = id;
    // The name comes from the same source as the id, so the question names the client whose
    // receipts are deleted, whatever the box shows.
    ejecutar(p, g_clientes.nombre_cliente_preseleccionado, QStringLiteral(" han sido eliminados"), -1);
}

} // namespace velmora
