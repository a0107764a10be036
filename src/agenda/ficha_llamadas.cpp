/*
 * Builds the window that logs calls and connects its controls to the methods that search, load,
 * store, change and delete them. Searches gather dates, property, column and text into a filter,
 * and every list goes through rellenar_grid. Clicking a row takes its id to Ver_Llamada, which
 * fills the fields and leaves the id in id_llamada_ for a later change or deletion. Saving and
 * changing both pass llamada_completa first and then campos_llamada. The property, client and list
 * preset handed over by other windows arrive through g_casas, g_clientes and g_listados.
 */
#include "agenda/ficha_llamadas.h"

#include "agenda/controles_agenda.h"
#include "clients/clientes_servicios.h"
#include "core/calendario.h"
#include "core/controles.h"
#include "core/escritura.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/trabajo_aparte.h"
#include "data/consultas.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_listados.h"
#include "properties/casas_servicios.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <tuple>
#include <utility>

namespace velmora {

namespace {

// Text of a property box with nothing chosen. The same constant is written into the boxes and
// handed to casa_del_combo, so the two cannot drift apart.
const QString VIVIENDA = QStringLiteral("Vivienda ...");
const QString NO_ENCONTRADO = QStringLiteral("No se ha podido encontrar el registro, vuelva a seleccionarlo");

} // namespace

Ficha_Llamadas::Ficha_Llamadas(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Llamadas"));
    setWindowTitle(QStringLiteral("Velmora - Llamadas"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));

    Calendario = crear_control<QCalendarWidget>(c, QStringLiteral("Calendario"), 120, 120, 4500, 2700);
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Label_Fecha = crear_etiqueta(c, QStringLiteral("Label_Fecha"), QString(), 120, 2880, 4500, 240);
    Label_Fecha->setAlignment(Qt::AlignCenter);
    // Stays hidden until the first day is picked in the calendar; Picture_Restablecer_Click hides
    // it again.
    Label_Fecha->hide();
    Text_Buscar = crear_control<CajaTexto>(c, QStringLiteral("Text_Buscar"), 120, 3240, 2300, 300);
    Combo_Buscar = crear_control<Desplegable>(c, QStringLiteral("Combo_Buscar"), 2500, 3240, 2120, 315);
    Combo_Buscar->setEditable(true);
    Combo_Buscar_Casa = crear_control<Desplegable>(c, QStringLiteral("Combo_Buscar_Casa"), 120, 3660, 4000, 315);
    Combo_Buscar_Casa->setEditable(true);
    Picture_Busqueda_Vivienda = crear_picture(c, QStringLiteral("Picture_Busqueda_Vivienda"),
                                              QStringLiteral("Buscar Vivienda"), QStyle::SP_FileDialogContentsView,
                                              4200, 3645);
    Picture_Restablecer = crear_picture(c, QStringLiteral("Picture_Restablecer"), QStringLiteral("Restaurar"),
                                        QStyle::SP_BrowserReload, 120, 4080, 375);
    Command_Buscar = crear_boton(c, QStringLiteral("Command_Buscar"), QStringLiteral("Buscar"), 3000, 4080, 1620, 360);

    Frame_Llamadas = crear_control<QGroupBox>(c, QStringLiteral("Frame_Llamadas"), 4800, 60, 9735, 4440);
    Frame_Llamadas->setTitle(QStringLiteral("Llamadas"));
    QWidget* f = Frame_Llamadas;
    QLabel* fecha = crear_etiqueta(f, QStringLiteral("Label_Texto_11"), QStringLiteral("Fecha:"), 120, 390, 1300, 240);
    poner_negrita(fecha);
    Text_Fecha = crear_control<CajaTexto>(f, QStringLiteral("Text_Fecha"), 1500, 360, 1500, 300);
    Picture_Calendario = crear_picture(f, QStringLiteral("Picture_Calendario"), QStringLiteral("Calendario"),
                                       QStyle::SP_FileDialogDetailedView, 3060, 345);
    Combo_Casa = crear_control<Desplegable>(f, QStringLiteral("Combo_Casa"), 3600, 360, 5400, 315);
    Combo_Casa->setEditable(true);
    Picture_Buscar = crear_picture(f, QStringLiteral("Picture_Buscar"), QStringLiteral("Buscar Vivienda"),
                                   QStyle::SP_FileDialogContentsView, 9060, 345);
    // One caption and text box pair. etiqueta only goes into the label's object name; the box's
    // index comes from the row's position in the table.
    struct Caja {
        int etiqueta;
        const char* titulo;
        int izquierda, arriba, ancho;
        bool negrita;
    };
    // The row order gives Text_Llamada its meaning: the fourth row, Email, has label number 7 but
    // becomes Text_Llamada[4]. cargar, Ver_Llamada and campos_llamada rely on this order, so
    // moving a row here would put values in the wrong fields.
    const Caja cajas[] = {{1, "Nombre:", 1500, 780, 3300, false},     {3, "Poblacion:", 1500, 1170, 3300, false},
                          {4, "Provincia:", 1500, 1560, 3300, false}, {7, "Email:", 6300, 780, 3300, false},
                          {5, "Telefono:", 6300, 1170, 3300, true},   {6, "Movil:", 6300, 1560, 3300, false}};
    for (int i = 0; i < 6; ++i) {
        const Caja& k = cajas[i];
        // The caption starts 1380 left of its box and is 1300 wide, which leaves a gap of 80: for
        // a box at 1500 it runs from 120 to 1420.
        QLabel* l = crear_etiqueta(f, QStringLiteral("Label_Texto_%1").arg(k.etiqueta), QString::fromUtf8(k.titulo),
                                   k.izquierda - 1380, k.arriba + 30, 1300, 240);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (k.negrita) poner_negrita(l);
        // Filled from index 1, so slot 0 stays null and loops over the boxes must start at 1.
        Text_Llamada[i + 1] = crear_control<CajaTexto>(f, QStringLiteral("Text_Llamada_%1").arg(i + 1), k.izquierda,
                                                       k.arriba, k.ancho, 300);
    }
    crear_etiqueta(f, QStringLiteral("Label_Texto_9"), QStringLiteral("Detalles:"), 120, 1980, 1300, 240);
    Text_Llamada_7 = crear_control<CajaVariasLineas>(f, QStringLiteral("Text_Llamada_7"), 1500, 1950, 8100, 1800);
    Text_Llamada_7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Links box 1 to 2 and so on up to 5 to 6; the details box is of another type and outside the
    // array, so it is chained separately after box 6.
    for (int i = 1; i < 6; ++i) setTabOrder(Text_Llamada[i], Text_Llamada[i + 1]);
    setTabOrder(Text_Llamada[6], Text_Llamada_7);

    Command_Nuevo = crear_boton(f, QStringLiteral("Command_Nuevo"), QStringLiteral("Nueva"), 3300, 3900, 1500, 375);
    Command_Modificar = crear_boton(f, QStringLiteral("Command_Modificar"), QStringLiteral("Modificar"), 4920, 3900,
                                    1500, 375);
    // Takes the same place as Command_Modificar; modo_edicion shows one of the two and hides the
    // other.
    Command_Guardar = crear_boton(f, QStringLiteral("Command_Guardar"), QStringLiteral("Guardar"), 4920, 3900, 1500,
                                  375);
    Command_Eliminar = crear_boton(f, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar"), 6540, 3900, 1500,
                                   375);

    grid_llamadas = crear_control<GridLista>(c, QStringLiteral("grid_llamadas"), 120, 4620, 14415, 3360);
    // The id column has width 0: it is there for grid_llamadas_Click, which needs the id of the
    // row pressed.
    grid_llamadas->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                   {QStringLiteral("Fecha"), 1500, Dato::Fecha},
                                   {QStringLiteral("Nombre"), 2900},
                                   {QStringLiteral("Telefono"), 1900},
                                   {QStringLiteral("Movil"), 1900},
                                   {QStringLiteral("Email"), 2700},
                                   {QStringLiteral("Vivienda"), 3000}});

    connect(Calendario, &QCalendarWidget::clicked, this, &Ficha_Llamadas::Calendario_DateClick);
    connect(Command_Buscar, &QPushButton::clicked, this, &Ficha_Llamadas::buscar_llamadas);
    al_escoger(Combo_Buscar, this, [this] { buscar_llamadas(); });
    connect(Picture_Restablecer, &QToolButton::clicked, this, &Ficha_Llamadas::Picture_Restablecer_Click);
    connect(Picture_Busqueda_Vivienda, &QToolButton::clicked, this, [this] {
        // Set before the search window opens, because activar reads it later to decide which of
        // the two property boxes receives the choice.
        seleccion_para_busqueda = true;
        abrir_ficha_buscar(this);
    });
    connect(Picture_Buscar, &QToolButton::clicked, this, [this] {
        seleccion_para_busqueda = false;
        abrir_ficha_buscar(this);
    });
    connect(Picture_Calendario, &QToolButton::clicked, this, [this] { elegir_fecha(Text_Fecha); });
    connect(grid_llamadas, &GridLista::pulsada, this, [this](int fila, int) { grid_llamadas_Click(fila); });
    connect(Command_Nuevo, &QPushButton::clicked, this, &Ficha_Llamadas::Command_Nuevo_Click);
    connect(Command_Guardar, &QPushButton::clicked, this, &Ficha_Llamadas::Command_Guardar_Click);
    connect(Command_Modificar, &QPushButton::clicked, this, &Ficha_Llamadas::Command_Modificar_Click);
    connect(Command_Eliminar, &QPushButton::clicked, this, &Ficha_Llamadas::Command_Eliminar_Click);
}

// Puts the window in its starting state: new-call mode, today's date and empty search boxes. A
// property or a client handed over by another window is applied last, over these defaults. Each
// database read has its own try, so a failure is reported and the rest still loads.
void Ficha_Llamadas::cargar()
{
    colorear_grid(grid_llamadas);
    colorear_calendario(Calendario);
    pintar_control(this, g_paleta.color_fondo, QPalette::Window);
    pintar_control(Frame_Llamadas, g_paleta.color_fondo, QPalette::Window);
    for (QPushButton* b : {Command_Guardar, Command_Modificar, Command_Nuevo, Command_Buscar})
        pintar_control(b, g_paleta.color_resalte);
    pintar_control(Command_Eliminar, g_paleta.color_borrar);
    modo_edicion(false);
    Calendario->setSelectedDate(QDate::currentDate());
    preparar_grid_llamadas();
    Combo_Buscar->clear();
    Combo_Buscar->addItems(columnas_buscar_llamadas());
    // No column is chosen at the start; buscar_llamadas passes the box's text on as the column of
    // the filter.
    Combo_Buscar->setCurrentIndex(-1);
    try {
        rellenar_combo_casas(Combo_Casa);
        rellenar_combo_casas(Combo_Buscar_Casa);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    for (Desplegable* combo : {Combo_Casa, Combo_Buscar_Casa}) {
        // The index goes first: on an editable box Qt replaces the edit text when the index
        // changes, so a placeholder written earlier would be lost.
        combo->setCurrentIndex(-1);
        combo->setEditText(VIVIENDA);
    }
    bool ok = false;
    // An empty or non-numeric text leaves ok false, and then Combo_Casa keeps its placeholder.
    const qint64 casa = g_casas.id_casa_actual.toLongLong(&ok);
    if (ok && casa > 0) {
        try {
            poner_casa_en_combo(Combo_Casa, casa, leer_aparte([casa] { return sacar_direccion_casa(casa); }));
        } catch (const ErrorBD& e) {
            mostrar_error(e, Icono::Ninguno);
        }
    }
    Text_Fecha->setText(formato_fecha(QDate::currentDate()));

    // Opened from the client list: that client's data and calls.
    if (g_listados.sql_listado.tipo == PresetListado::Tipo::LlamadasDeCliente) {
        // The id is copied out before the preset is emptied. Emptying it makes the request count
        // once, so the window does not show this client again when next opened without one.
        const qint64 cliente = g_listados.sql_listado.id.toLongLong();
        g_listados.sql_listado.vaciar();
        try {
            if (const auto k = leer_aparte([cliente] { return contacto_cliente(cliente); })) {
                // Five values for boxes 1 to 5, in the order of the boxes; the mobile, box 6, is
                // not filled from the client.
                const QString datos[] = {k->nombre, k->poblacion, k->provincia, k->email, k->telefono};
                for (int i = 0; i < 5; ++i) Text_Llamada[i + 1]->setText(datos[i]);
            }
        } catch (const ErrorBD& e) {
            mostrar_error(e, Icono::Ninguno);
        }
        // Outside the try, so the client's calls are listed even if the contact was not found or
        // could not be read.
        rellenar_grid([cliente] { return consulta_llamadas_cliente(cliente); });
    }
}

// Collects the property chosen in the search window. With no address waiting it does nothing, so
// an ordinary activation leaves both boxes alone.
void Ficha_Llamadas::activar()
{
    if (g_casas.direccion_casa_preseleccionada.isEmpty()) return;
    poner_casa_en_combo(seleccion_para_busqueda ? Combo_Buscar_Casa : Combo_Casa, casa_preseleccionada(),
                        g_casas.direccion_casa_preseleccionada);
    // Without this, the next activation would put the same property back over whatever the user
    // had chosen since.
    preseleccionar_casa(0, QString()); // taken
}

void Ficha_Llamadas::preparar_grid_llamadas()
{
    grid_llamadas->vaciar();
    grid_llamadas->fila_vacia_si_no_hay();
}

// Takes a function instead of a finished query, and calls it within the list's own filling step.
// Callers capture their values by copy. The result is the one llenar_lista gives.
bool Ficha_Llamadas::rellenar_grid(const std::function<ConsultaLista()>& consulta)
{
    // The calls shown stay until the new ones replace them.
    return grid_llamadas->llenar_lista(
        [&] {
            const ConsultaLista q = consulta();
            return abrir_cursor(q.sql, q.params);
        },
        {.por_partes = true, .icono_error = Icono::Ninguno, .rayas = 6});
}

void Ficha_Llamadas::buscar_llamadas()
{
    // Lives until the method returns, so it covers the filling of the list as well as the reading
    // of the boxes.
    const PantallaDeshabilitada deshabilitada(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FiltroLlamadas f;
    // With one day picked only desde holds a value; with no day picked both are empty.
    f.desde = fecha_busqueda_desde;
    f.hasta = fecha_busqueda_hasta;
    f.id_casa = casa_del_combo(Combo_Buscar_Casa, VIVIENDA);
    f.columna = Combo_Buscar->currentText();
    f.texto = Text_Buscar->text();
    // Qt stacks override cursors, so the one set above needs exactly one restore; it is undone
    // before the list begins to fill.
    QApplication::restoreOverrideCursor();
    rellenar_grid([f] { return consulta_llamadas(f); });
}

// Clicks alternate between starting a range and closing it, and each one searches at once.
// Clicking the 3rd searches with desde alone; the 10th then sets hasta and the label shows both
// days; a click on the 20th drops that range and starts a new one there.
void Ficha_Llamadas::Calendario_DateClick(const QDate& dia)
{
    Label_Fecha->show();
    // A complete range is cleared first, so the test below finds desde empty and takes this day as
    // a new start.
    if (fecha_busqueda_desde && fecha_busqueda_hasta) {
        fecha_busqueda_desde.reset();
        fecha_busqueda_hasta.reset();
    }
    if (!fecha_busqueda_desde) {
        fecha_busqueda_desde = dia;
        Label_Fecha->setText(formato_fecha(dia));
    } else {
        fecha_busqueda_hasta = dia;
        Label_Fecha->setText(Label_Fecha->text() + QStringLiteral(" - ") + formato_fecha(dia));
    }
    buscar_llamadas();
}

void Ficha_Llamadas::Picture_Restablecer_Click()
{
    if (mensaje(QStringLiteral("¿Está seguro de restaurar? Se perderán los datos de búsqueda introducidos."),
                Botones::SiNo)
        != Respuesta::Si)
        return;
    Text_Buscar->clear();
    Combo_Buscar->setCurrentIndex(-1);
    Combo_Buscar->setEditText(QString());
    Combo_Buscar_Casa->setCurrentIndex(-1);
    Combo_Buscar_Casa->setEditText(VIVIENDA);
    Label_Fecha->hide();
    // With both days empty, the next calendar click starts a range instead of closing an old one.
    fecha_busqueda_desde.reset();
    fecha_busqueda_hasta.reset();
}

void Ficha_Llamadas::grid_llamadas_Click(int fila)
{
    const qint64 id = grid_llamadas->id(fila);
    // An id of 0 means the row holds no call, so neither the selection nor the fields change.
    if (id == 0) return;
    grid_llamadas->marcar_fila(fila);
    grid_llamadas->poner_celda_actual(fila, 0);
    Ver_Llamada(id);
}

void Ficha_Llamadas::Ver_Llamada(qint64 id)
{
    modo_edicion(true);
    id_llamada_ = id;
    // The call and its property's address are read beside the windows.
    std::optional<Llamada> l;
    QString direccion;
    try {
        std::tie(l, direccion) = leer_aparte([id] {
            // Both reads run in the same task, the address only if the call was found. The address
            // is worked out before leida is moved into the pair, since it needs the call's
            // id_casa.
            std::optional<Llamada> leida = leer_llamada(id);
            QString d = leida ? sacar_direccion_casa(leida->id_casa) : QString();
            return std::pair(std::move(leida), std::move(d));
        });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    if (!l) return;
    // Every box takes the call's value, an empty one included: nothing of the call shown before stays.
    Text_Fecha->setText(formato_fecha(l->fecha));
    const QString textos[] = {l->nombre, l->poblacion, l->provincia, l->email, l->telefono, l->movil};
    for (int i = 0; i < 6; ++i) Text_Llamada[i + 1]->setText(textos[i]);
    Text_Llamada_7->setPlainText(l->notas);
    poner_casa_en_combo(Combo_Casa, l->id_casa, direccion);
}

// The reverse of Ver_Llamada: collects the boxes into a Llamada in the same index order. The date
// comes in as a parameter because llamada_completa has already read and checked it.
Llamada Ficha_Llamadas::campos_llamada(const QDate& fecha) const
{
    Llamada l;
    l.fecha = fecha;
    l.id_casa = casa_del_combo(Combo_Casa, VIVIENDA);
    bool ok = false;
    const qint64 cliente = g_clientes.id_cliente_actual.toLongLong(&ok);
    // The client has no box of its own: it comes from the shared current client. When that text is
    // empty or not a number, id_cliente keeps its default.
    if (ok) l.id_cliente = cliente;
    l.nombre = Text_Llamada[1]->text();
    l.poblacion = Text_Llamada[2]->text();
    l.provincia = Text_Llamada[3]->text();
    l.email = Text_Llamada[4]->text();
    l.telefono = Text_Llamada[5]->text();
    l.movil = Text_Llamada[6]->text();
    l.notas = Text_Llamada_7->toPlainText();
    return l;
}

// Checks the name first and then the date, stopping at the first problem with the focus on the box
// to correct. On true, fecha is always a valid date.
bool Ficha_Llamadas::llamada_completa(QDate& fecha, bool nueva)
{
    // A name of blanks is as missing as an empty one.
    if (Text_Llamada[1]->text().trimmed().isEmpty()) {
        mensaje(QStringLiteral("Es necesario indicar el nombre para almacenar la llamada."), Botones::Aceptar,
                Icono::Critico);
        Text_Llamada[1]->setFocus();
        return false;
    }
    // An empty date box takes today for a new call; a typed text that is no date is
    // refused, never replaced.
    fecha = leer_fecha(Text_Fecha->text());
    // Only a new call with a blank box gets today, which is also written into the box so the user
    // sees what is stored. A blank box when changing a call falls through to the refusal below.
    if (!fecha.isValid() && nueva && Text_Fecha->text().trimmed().isEmpty()) {
        fecha = QDate::currentDate();
        Text_Fecha->setText(formato_fecha(fecha));
    }
    if (!fecha.isValid()) {
        mensaje(QStringLiteral("La fecha de la llamada no es válida."), Botones::Aceptar, Icono::Critico);
        Text_Fecha->setFocus();
        return false;
    }
    return true;
}

void Ficha_Llamadas::Command_Guardar_Click()
{
    QDate fecha;
    // Must come before campos_llamada, since it is what gives fecha its value.
    if (!llamada_completa(fecha, true)) return;
    const Llamada l = campos_llamada(fecha);
    try {
        // The call is a local captured by reference, so guardar_aparte has to be finished with it
        // before returning.
        guardar_aparte([&l] { return anadir_llamada(l); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    mensaje(QStringLiteral("La llamada ha sido almacenada correctamente."), Botones::Aceptar, Icono::Informacion);
}

void Ficha_Llamadas::Command_Modificar_Click()
{
    // 0 means no call is loaded, as after limpiar_llamada.
    if (id_llamada_ == 0) {
        mensaje(NO_ENCONTRADO, Botones::Aceptar, Icono::Critico);
        return;
    }
    QDate fecha;
    if (!llamada_completa(fecha, false)) return;
    const Llamada l = campos_llamada(fecha);
    // A copy, so the write keeps its target whatever happens to id_llamada_ meanwhile.
    const qint64 id = id_llamada_;
    escribir_y_avisar([id, &l] { return modificar_llamada(id, l); }, NO_ENCONTRADO,
                      QStringLiteral("La llamada ha sido modificada correctamente."), Icono::Ninguno);
}

void Ficha_Llamadas::Command_Nuevo_Click()
{
    if (!g_clientes.id_cliente_actual.isEmpty()) {
        if (mensaje(QStringLiteral("Existe un cliente enlazado, ¿Desea mantener el identificador para asignar la "
                                   "próxima llamada al mismo cliente?"),
                    Botones::SiNo)
            != Respuesta::Si) {
            // Once emptied, campos_llamada no longer finds a number here and the next call is
            // stored without this client. Answering yes keeps the id, so the next call goes to the
            // same client.
            g_clientes.id_cliente_actual.clear();
            mensaje(QStringLiteral("El identificador ha sido eliminado."), Botones::Aceptar, Icono::Informacion);
        }
    }
    limpiar_llamada();
    modo_edicion(false);
}

void Ficha_Llamadas::Command_Eliminar_Click()
{
    if (mensaje(QStringLiteral("¿Realmente desea eliminar la llamada?"), Botones::SiNo) != Respuesta::Si) return;
    const qint64 id = id_llamada_;
    // With no call loaded, id > 0 stops the expression before borrar_llamada is reached. The
    // fields are cleared only on success, so after a failure the call remains on screen. The
    // buttons stay in edit mode, where id 0 sends a further change or deletion to the not-found
    // message.
    if (escribir_y_avisar([id] { return id > 0 && borrar_llamada(id); }, NO_ENCONTRADO,
                          QStringLiteral("Los datos se han eliminado correctamente"), Icono::Ninguno))
        limpiar_llamada();
}

void Ficha_Llamadas::limpiar_llamada()
{
    // Reset together with the fields, so a later change or deletion cannot reach a call that is no
    // longer shown. The linked client is left as it is; Command_Nuevo_Click asks about it.
    id_llamada_ = 0;
    Text_Fecha->setText(formato_fecha(QDate::currentDate()));
    for (int i = 1; i < 7; ++i) Text_Llamada[i]->clear();
    Text_Llamada_7->clear();
    Combo_Casa->setCurrentIndex(-1);
    Combo_Casa->setEditText(VIVIENDA);
}

// Switches only the buttons: false leaves Guardar alone for a new call, true replaces it with
// Modificar, Nueva and Eliminar. Fields and id_llamada_ are untouched, so callers set those
// themselves.
void Ficha_Llamadas::modo_edicion(bool edicion)
{
    Command_Guardar->setHidden(edicion);
    Command_Modificar->setHidden(!edicion);
    Command_Nuevo->setHidden(!edicion);
    Command_Eliminar->setHidden(!edicion);
}

} // namespace velmora
