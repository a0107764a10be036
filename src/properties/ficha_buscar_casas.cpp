/*
 * Searches properties by preference and offers, for the row chosen, to see its record, let it or
 * reserve it. Command_Buscar_Click has leer_criterios turn the boxes into criteria and fills the
 * list with the result. A click on a row makes it the current one, reads whether the property is
 * let and shows the bar with the button that fits. The buttons take the property from the list's
 * current row, and letting and reserving both leave it in shared state before Ficha_Alquilar is
 * opened.
 */
#include "properties/ficha_buscar_casas.h"

#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/registro_pantallas.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_servicios.h"
#include "properties/listados_casas_datos.h"
#include "settings/ajustes_servicios.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

namespace velmora {

namespace {

// Index of Precio, the last of the eleven columns counted from 0; it has to follow any change in
// the column list.
constexpr int ULTIMA = 10;

// Makes a caption and its box on one line, the caption 30 lower: Combo_Modo at 465 has its caption
// at 495. The box is editable, so a text outside its list can be a criterion too; leer_criterios
// reads the text and not the index. Captions go through fromUtf8 because some carry accents.
Desplegable* combo(QWidget* c, const char* nombre, const char* etiqueta, int arriba)
{
    crear_etiqueta(c, QStringLiteral("Label_Texto_%1").arg(QLatin1String(nombre)), QString::fromUtf8(etiqueta), 7545,
                   arriba + 30, 1100, 240);
    auto* k = crear_control<Desplegable>(c, QString::fromLatin1(nombre), 8685, arriba, 3000, 315);
    k->setEditable(true);
    return k;
}

// A number box: empty gives no criterion; a text that is not a number shows the
// reader's message and gives false.
bool leer_caja(CajaTexto* caja, std::optional<double>& valor)
{
    // Emptied first, so a failed conversion cannot leave an earlier number behind. An empty box
    // and a typed 0 differ: the first leaves no value, the second is a criterion of 0.
    valor.reset();
    QString texto = caja->text();
    if (texto.isEmpty()) return true;
    const auto n = convertir_numero(texto);
    if (!n) return false;
    valor = *n;
    return true;
}

} // namespace

// Builds and connects the controls once. What has to be fresh at each load, such as colours, combo
// entries and the calendar's day, is left to cargar().
Ficha_Buscar_Casas::Ficha_Buscar_Casas(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Buscar_Casas"));
    setWindowTitle(QStringLiteral("Velmora - Buscar Viviendas por Preferencias"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    // A plain child widget does not paint its own Window colour without this, and cargar() colours
    // the body through that role.
    c->setAutoFillBackground(true);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));

    Label_Cap = crear_etiqueta(c, QStringLiteral("Label_Cap"), QStringLiteral("Buscar Viviendas por Preferencias"), 0,
                               15, 14655, 270);
    Label_Cap->setAlignment(Qt::AlignCenter);
    Label_Cap->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));

    Calendario = crear_control<QCalendarWidget>(c, QStringLiteral("Calendario"), 150, 300, 6270, 2970);
    // Fixes Spanish month and day names, whatever language the system uses.
    Calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QLabel* desde = crear_etiqueta(c, QStringLiteral("Label1"), QStringLiteral("Fecha Desde:"), 0, 3405, 1290, 240);
    // Smaller than the other labels so that both captions fit before their boxes.
    desde->setFont(letra(QStringLiteral("Segoe UI"), 8.25));
    desde->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text_Fecha_Desde = crear_control<CajaTexto>(c, QStringLiteral("Text_Fecha_Desde"), 1320, 3375, 1110, 285);
    QLabel* hasta = crear_etiqueta(c, QStringLiteral("Label1_Hasta"), QStringLiteral("Fecha Hasta:"), 2445, 3405, 1185,
                                   240);
    hasta->setFont(letra(QStringLiteral("Segoe UI"), 8.25));
    hasta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text_Fecha_Hasta = crear_control<CajaTexto>(c, QStringLiteral("Text_Fecha_Hasta"), 3645, 3375, 1110, 285);
    Command_Restaurar = crear_boton(c, QStringLiteral("Command_Restaurar"), QStringLiteral("Restaurar"), 5115, 3330,
                                    1305, 330);

    Combo_Modo = combo(c, "Combo_Modo", "Modo:", 465);
    Combo_Tipo = combo(c, "Combo_Tipo", "Tipo:", 810);
    Combo_Poblacion = combo(c, "Combo_Poblacion", "Población:", 1155);
    crear_etiqueta(c, QStringLiteral("Label_Texto_M2"), QStringLiteral("M²:"), 7545, 1575, 1100, 240);
    Text_M2 = crear_control<CajaTexto>(c, QStringLiteral("Text_M2"), 8700, 1545, 900, 285);
    crear_etiqueta(c, QStringLiteral("Label_Texto_Hab"), QStringLiteral("Hab.:"), 9660, 1575, 600, 240);
    Text_Habitaciones = crear_control<CajaTexto>(c, QStringLiteral("Text_Habitaciones"), 10300, 1545, 700, 285);
    crear_etiqueta(c, QStringLiteral("Label_Texto_Baños"), QStringLiteral("Baños:"), 11060, 1575, 700, 240);
    Text_Baños = crear_control<CajaTexto>(c, QStringLiteral("Text_Baños"), 11800, 1560, 700, 285);
    crear_etiqueta(c, QStringLiteral("Label_Texto_Precio"), QStringLiteral("Precio:"), 7545, 1950, 1100, 240);
    Text_Precio = crear_control<CajaTexto>(c, QStringLiteral("Text_Precio"), 8700, 1920, 1590, 285);
    Check_Aire = crear_casilla(c, QStringLiteral("Check_Aire"), QStringLiteral("Aire Acondicionado"), 10365, 1920, 2400,
                               270);
    Check_Terraza = crear_casilla(c, QStringLiteral("Check_Terraza"), QStringLiteral("Terraza"), 10380, 2190, 2400,
                                  270);
    Check_Garaje = crear_casilla(c, QStringLiteral("Check_Garaje"), QStringLiteral("Garaje"), 10380, 2445, 2400, 270);
    for (QCheckBox* k : {Check_Aire, Check_Terraza, Check_Garaje}) k->setFont(letra(QStringLiteral("Segoe UI"), 9.75));
    Command_Buscar = crear_boton(c, QStringLiteral("Command_Buscar"), QStringLiteral("Buscar Casas"), 9240, 2940, 1620,
                                 390);
    Command_Buscar->setFont(letra(QStringLiteral("Verdana"), 8.25, true));

    grid_buscar = crear_control<GridLista>(c, QStringLiteral("grid_buscar"), 180, 3855, 14235, 3075);
    grid_buscar->setFont(letra(QStringLiteral("Segoe UI"), 9.75));
    // The first column, without heading or width, carries the property's id, which the row click
    // and the buttons work with. There is no address column, so alquilar_casa_seleccionada has to
    // read the address itself.
    grid_buscar->poner_columnas({{QString(), 0, Dato::Entero},
                                 {QStringLiteral("Referencia"), 1800},
                                 {QStringLiteral("Modo"), 1200},
                                 {QStringLiteral("Tipo"), 1500},
                                 {QStringLiteral("Población"), 2000},
                                 {QStringLiteral("Hab."), 1200, Dato::Entero},
                                 {QStringLiteral("Baños"), 1200, Dato::Entero},
                                 {QStringLiteral("Terraza"), 1200},
                                 {QStringLiteral("Garaje"), 1200},
                                 {QStringLiteral("A/A"), 1200},
                                 {QStringLiteral("Precio"), 1200, Dato::Numero}});

    barra_ = crear_barra_opciones(c, 120, 6990, 14340, 945);
    Frame_Opciones = barra_.Frame_Opciones;
    Label_Alquilado = crear_etiqueta(Frame_Opciones, QStringLiteral("Label_Alquilado"), QString(), 75, 225, 4500, 600);
    Label_Alquilado->setAlignment(Qt::AlignCenter);
    Label_Alquilado->setWordWrap(true);
    Label_Alquilado->setFont(letra(QStringLiteral("Verdana"), 9.75, true));
    // This button and the next are alternatives for the same place; grid_buscar_Click shows one
    // and hides the other.
    Picture_Alquilar = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Alquilar"),
                                          QStringLiteral("Alquilar"), DibujoBoton::Llaves, 4875, 75);
    Picture_Alquilar_Reservar = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Alquilar_Reservar"),
                                                   QStringLiteral("Reservar"), DibujoBoton::Llaves, 4875, 75);
    Picture_Ver_Casa = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Casa"),
                                          QStringLiteral("Ver Ficha"), DibujoBoton::Ficha, 7530, 75);

    connect(Calendario, &QCalendarWidget::clicked, this, &Ficha_Buscar_Casas::Calendario_DateClick);
    connect(Command_Restaurar, &QPushButton::clicked, this, &Ficha_Buscar_Casas::Command_Restaurar_Click);
    connect(Command_Buscar, &QPushButton::clicked, this, &Ficha_Buscar_Casas::Command_Buscar_Click);
    connect(grid_buscar, &GridLista::pulsada, this, [this](int fila, int) { grid_buscar_Click(fila); });
    connect(Picture_Ver_Casa, &QToolButton::clicked, this, &Ficha_Buscar_Casas::Picture_Ver_Casa_Click);
    connect(Picture_Alquilar, &QToolButton::clicked, this, &Ficha_Buscar_Casas::alquilar_casa_seleccionada);
    // Letting and reserving run the same method: the two buttons differ in their caption and in
    // when they are shown, not in what they do.
    connect(Picture_Alquilar_Reservar, &QToolButton::clicked, this, &Ficha_Buscar_Casas::alquilar_casa_seleccionada);
    setTabOrder(Combo_Modo, Combo_Tipo);
    setTabOrder(Combo_Tipo, Combo_Poblacion);
    setTabOrder(Combo_Poblacion, Text_M2);
    setTabOrder(Text_M2, Text_Habitaciones);
    setTabOrder(Text_Habitaciones, Text_Baños);
    setTabOrder(Text_Baños, Text_Precio);
    // The window has a fixed size: the bar is laid out once.
    colocar_barra_opciones(barra_, 660, {Picture_Ver_Casa, Picture_Alquilar_Reservar, Picture_Alquilar});
}

// Returns the screen to its state before any search. The bar is hidden because the list is emptied
// and no row is left for its buttons to act on; the date, number and tick boxes keep what they
// held.
void Ficha_Buscar_Casas::cargar()
{
    colorear_grid(grid_buscar);
    colorear_calendario(Calendario);
    // The body is looked up by its object name, as no member points to it; if that name changed,
    // findChild would give null here.
    pintar_control(findChild<QWidget*>(QStringLiteral("Cuerpo")), g_paleta.color_fondo, QPalette::Window);
    for (QCheckBox* k : {Check_Aire, Check_Terraza, Check_Garaje}) colorear_fondo(k, g_paleta.color_fondo);
    pintar_control(Command_Restaurar, g_paleta.color_fila_impar);
    pintar_control(Command_Buscar, g_paleta.color_resalte);
    pintar_control(Label_Cap, g_paleta.color_letra, QPalette::WindowText);
    pintar_control(Label_Alquilado, g_paleta.color_fila_impar, QPalette::WindowText);
    // Moves the calendar alone: setSelectedDate does not emit clicked, so no date box gets filled.
    Calendario->setSelectedDate(QDate::currentDate());
    Frame_Opciones->hide();
    rellenar_combos_buscar_casas();
    preparar_grid_buscar_casas();
}

// Fills the three combos anew. If the types cannot be read, the error is shown and the work goes
// on: Combo_Tipo stays without entries but can still be typed in, and the other two are filled.
void Ficha_Buscar_Casas::rellenar_combos_buscar_casas()
{
    Combo_Tipo->clear();
    try {
        Combo_Tipo->addItems(opciones_combo(QStringLiteral("Combo_Tipo")));
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    rellenar_combo_poblaciones(Combo_Poblacion, QString());
    Combo_Modo->clear();
    Combo_Modo->addItems({QStringLiteral("Temporada"), QStringLiteral("Todo el Año")});
    // Filling an empty combo selects its first entry, which would narrow the search unasked. An
    // editable box has a text besides its index, so both are cleared.
    for (Desplegable* k : {Combo_Tipo, Combo_Poblacion, Combo_Modo}) {
        k->setCurrentIndex(-1);
        k->setEditText(QString());
    }
}

// Leaves a single blank row. It also serves when the criteria cannot be read, so that the rows of
// an earlier search are not taken for the answer to this one.
void Ficha_Buscar_Casas::preparar_grid_buscar_casas()
{
    grid_buscar->vaciar();
    grid_buscar->modelo()->poner_filas(1);
}

// Puts the day in the first box that lacks a valid date, Desde before Hasta. With both empty,
// clicks on the 3rd and the 10th give that range, and a third click changes nothing until
// Restaurar empties the boxes. A text that is not a date is overwritten.
void Ficha_Buscar_Casas::Calendario_DateClick(const QDate& dia)
{
    if (!leer_fecha(Text_Fecha_Desde->text()).isValid()) Text_Fecha_Desde->setText(formato_fecha(dia));
    else if (!leer_fecha(Text_Fecha_Hasta->text()).isValid()) Text_Fecha_Hasta->setText(formato_fecha(dia));
}

void Ficha_Buscar_Casas::Command_Restaurar_Click()
{
    Text_Fecha_Desde->clear();
    Text_Fecha_Hasta->clear();
}

// Gathers the criteria, or gives nullopt once the user has been told which kind of value failed.
// It also changes the screen: the price box is rewritten with the rounded number, so the user sees
// the limit really used.
std::optional<CriteriosBuscarCasas> Ficha_Buscar_Casas::leer_criterios()
{
    CriteriosBuscarCasas k;
    k.tipo = Combo_Tipo->currentText();
    k.poblacion = Combo_Poblacion->currentText();
    k.modo = Combo_Modo->currentText();
    // The || stops at the first box that fails, so one message at most is shown, and the price is
    // not looked at until these three are good.
    if (!leer_caja(Text_Habitaciones, k.habitaciones) || !leer_caja(Text_Baños, k.banos) || !leer_caja(Text_M2, k.m2))
        return std::nullopt;
    // The maximum price is a whole number (half to even); an empty box shows 0.
    QString precio = Text_Precio->text();
    if (!precio.isEmpty() && !leer_numero(precio)) {
        mostrar_error(QStringLiteral("No coinciden los tipos"), Icono::Ninguno);
        return std::nullopt;
    }
    // With half to even, 450 and a half becomes 450, while 451 and a half becomes 452.
    k.precio_maximo = redondear_numero(precio);
    // A price beyond the whole numbers a double holds exactly stays as typed.
    if (std::abs(k.precio_maximo) < 9007199254740992.0) // 2^53
        Text_Precio->setText(QString::number(qint64(k.precio_maximo)));
    k.terraza = Check_Terraza->isChecked();
    k.garaje = Check_Garaje->isChecked();
    k.aire = Check_Aire->isChecked();
    const QDate desde = leer_fecha(Text_Fecha_Desde->text());
    const QDate hasta = leer_fecha(Text_Fecha_Hasta->text());
    // The dates count only as a pair. With Desde filled and Hasta blank or unreadable, neither is
    // set and no message is shown.
    if (desde.isValid() && hasta.isValid()) {
        k.desde = desde;
        k.hasta = hasta;
    }
    return k;
}

// Hides the bar first, since it speaks of a row of the list about to be replaced. Criteria are
// read before the screen is disabled, so the early return has nothing to undo.
void Ficha_Buscar_Casas::Command_Buscar_Click()
{
    Frame_Opciones->hide();
    const auto criterios = leer_criterios();
    if (!criterios) {
        preparar_grid_buscar_casas();
        return;
    }
    // Override cursors are stacked, so this call needs its restore below; a return added between
    // them would leave the wait cursor on and the screen disabled. While disabled, the screen
    // takes no second search or row click.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    grid_buscar->llenar_lista(consulta_buscar_casas(*criterios), {.icono_error = Icono::Ninguno, .rayas = ULTIMA});
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Makes the clicked row current and fits the bar to the property's letting state, read at the
// click and not taken from the list.
void Ficha_Buscar_Casas::grid_buscar_Click(int fila)
{
    const qint64 id = grid_buscar->id(fila);
    if (id == 0) return;
    grid_buscar->marcar_fila(fila);
    // The buttons ask for id_actual(), so without this they would not act on the row just clicked.
    grid_buscar->poner_celda_actual(fila, 0);
    EstadoAlquiler alquiler;
    try {
        alquiler = leer_aparte([id] { return reservas_de_casas().estado_alquiler_casa(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    Frame_Opciones->show();
    Label_Alquilado->setText(alquiler.alquilada ? QStringLiteral("ATENCION: Alquilada hasta el :") + u' '
                                                      + formato_fecha(alquiler.hasta)
                                                : QString());
    // A free property offers Alquilar, a let one Reservar, so exactly one of the two is showing.
    Picture_Alquilar->setVisible(!alquiler.alquilada);
    Picture_Alquilar_Reservar->setVisible(alquiler.alquilada);
}

void Ficha_Buscar_Casas::Picture_Ver_Casa_Click()
{
    const qint64 id = grid_buscar->id_actual();
    if (id == 0) {
        mensaje(QStringLiteral("Seleccione el registro en el listado para poder mostrar la información."),
                Botones::Aceptar, Icono::Informacion);
        return;
    }
    // Shared state, written before the call so that it already names this property when the record
    // is opened.
    g_casas.id_casa_seleccionada = QString::number(id);
    ver_ficha_casa(id);
}

// Hands the current row's property over to Ficha_Alquilar. The address is read by id at this
// point, and no shared state is touched until that read has succeeded.
void Ficha_Buscar_Casas::alquilar_casa_seleccionada()
{
    const qint64 id = grid_buscar->id_actual();
    if (id == 0) return;
    std::optional<QString> direccion;
    try {
        direccion = leer_aparte([id] { return direccion_de_casa(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    // No value at all stops here, while an address that is merely empty goes on.
    if (!direccion) {
        mensaje(QStringLiteral("Haga click en el listado y seleccione la vivienda para poder alquilarla"),
                Botones::Aceptar, Icono::Informacion);
        return;
    }
    // Both ids go back to "0" so that one left from an earlier edit does not reach the screen
    // opened below. This and the preselection must come before abrir_pantalla, or that screen
    // could load with old values.
    g_reservas.id_alquiler_edicion = QStringLiteral("0");
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    preseleccionar_casa(id, *direccion);
    abrir_pantalla(QStringLiteral("Ficha_Alquilar"), this);
}

} // namespace velmora
