/*
 * Shows which days each property is free, reserved or rented, in a grid with three rows per
 * property, and lets the user pick days for a new booking or act on an existing one. The
 * constructor creates the controls, cargar colours them and fills the lists, and
 * construir_calendario_ocupacion reads the month and hands it to modelo_. Clicks on the grid
 * change eleccion_, and mostrar_eleccion then copies that state to the controls, so it has to
 * follow every change of eleccion_. The details panel has two sections, told apart by the flag
 * arriba, whose hidden labels keep the ids that the buttons act on. Ids travel to the other
 * screens through g_casas, g_reservas and g_clientes.
 */
#include "occupancy/ficha_ocupacion_dias.h"

#include "bookings/reservas_servicios.h"
#include "clients/clientes_servicios.h"
#include "core/barra_opciones.h"
#include "core/cargando.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/listas_meses.h"
#include "core/pantalla_retenida.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/consultas.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_servicios.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <tuple>

namespace velmora {

namespace {

constexpr int ALTO_MENU = 300; // twips taken by the menu bar above the controls
// Size in twips that the controls' starting positions are laid out for. At the 15 twips per pixel
// that colocar reckons with, it is 993 x 482 pixels, without the menu bar.
constexpr int ANCHO = 14895, ALTO = 7230;
// The grid keeps this width in every window: colocar stretches only its height and gives the width
// left over to the panels.
constexpr int ANCHO_GRID = 11085;
// Least widths of the two side panels, kept by colocar when the window leaves them less.
constexpr int ANCHO_RESERVAR = 3495, ANCHO_DETALLES = 3690;

// These two texts are more than tooltips: llenar_seccion puts one on the delete button, and
// eliminar_seccion and modificar_seccion compare the tooltip with eliminar_reserva_tip to tell a
// reservation from a rental. Any other text on that button would be taken for a rental.
const QString eliminar_reserva_tip = QStringLiteral("Eliminar Reserva");
const QString eliminar_alquiler_tip = QStringLiteral("Eliminar Alquiler");

// The picture button's faces: 135 x 26, our own drawing.
QPixmap dibujar_cara_boton(bool restablecer)
{
    QPixmap p(135, 26);
    // A new QPixmap holds undefined pixels, so it is cleared before anything is drawn; the corners
    // outside the rounded shape stay transparent.
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QColor(120, 120, 120));
    pintor.setBrush(restablecer ? QColor(252, 214, 170) : QColor(214, 240, 200));
    // The half-pixel offset puts the middle of the one-pixel pen on pixel centres: the outline
    // runs from 0.5 to 134.5 across and fills pixels 0 to 134 without blurring or being cut.
    pintor.drawRoundedRect(QRectF(0.5, 0.5, 134, 25), 5, 5);
    return p;
}

// The faces and the cross are drawn once, not on each opening and each click.
const QPixmap& cara_boton(bool restablecer)
{
    // A QPixmap needs the application object, so the faces are statics of the function, built on
    // the first call, and not globals built before main.
    static const QPixmap cara_anadir = dibujar_cara_boton(false), cara_restablecer = dibujar_cara_boton(true);
    return restablecer ? cara_restablecer : cara_anadir;
}

// A white cross on a transparent ground: the delete button's own colour, set in cargar from
// g_paleta.color_borrar, shows through behind it.
QPixmap dibujar_cruz_borrar()
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    pintor.drawLine(5, 5, 19, 19);
    pintor.drawLine(19, 5, 5, 19);
    return p;
}

const QPixmap& cruz_borrar()
{
    // Built on first use for the same reason as the button faces, and shared by both delete
    // buttons.
    static const QPixmap cruz = dibujar_cruz_borrar();
    return cruz;
}

// "5/3/2021": the day as the booking panel's labels show it.
QString fecha_corta(const QDate& d) { return d.toString(QStringLiteral("d/M/yyyy")); }

// x1 and x2 are the two ends in twips, and the width is their difference: Line1 goes from 120 to
// 3390, so it is 3270 wide.
QFrame* crear_linea(QWidget* padre, const QString& nombre, int x1, int y, int x2)
{
    auto* l = crear_control<QFrame>(padre, nombre, x1, y, x2 - x1, 15);
    l->setFrameShape(QFrame::HLine);
    return l;
}

} // namespace

// Where one section of the details panel stands (twips) and its controls' names.
struct PlanoSeccion {
    // The names become the controls' object names. The positions count from the corner of
    // Frame_Detalles, not of the window.
    const char *entrada, *salida;
    QPoint sitio_entrada, sitio_salida;
    const char* cliente;
    QPoint sitio_cliente;
    const char *ver_cliente, *rotulo_ver;
    QPoint sitio_ver;
    const char *modificar, *rotulo_modificar;
    QPoint sitio_modificar;
    const char* eliminar;
    // Only the top is given, because colocar sets the left edge from the panel's width.
    int arriba_eliminar;
    const char *id, *id_cliente, *linea;
    // Left end, top and right end of the rule. The right end lasts until colocar stretches the
    // line to the panel's edge.
    int linea_desde, linea_arriba, linea_hasta;
};

namespace {

// The values go by position, in the order of the PlanoSeccion fields. Neighbouring names have the
// same type, so two swapped ones would compile and end up on the wrong controls.
const PlanoSeccion SECCION_ARRIBA{"Label_Fecha_Entrada",
                                  "Label_Entrada_Salida",
                                  {135, 390},
                                  {135, 735},
                                  "Label_Cliente_Entrada",
                                  {105, 1080},
                                  "Picture_Cliente_Entrada",
                                  "Label_Cliente_PictureS",
                                  {75, 1725},
                                  "Picture_Reserva_Entrada",
                                  "Label_Modificar_PictureS",
                                  {1845, 1710},
                                  "Command_Cancelar_Entrada",
                                  165,
                                  "Label_id_Entrada",
                                  "Label_IdCliente_Entrada",
                                  "Line1",
                                  120,
                                  2445,
                                  3390};
// The second section, below the first one's line at 2445. Its order is the same, arrival first and
// departure second, though the names read the other way round. mostrar_botones hides this section
// when the day has nothing for it.
const PlanoSeccion SECCION_ABAJO{"Label_Salida_Entrada",
                                 "Label_Fecha_Salida",
                                 {150, 2970},
                                 {150, 3285},
                                 "Label_Cliente_Salida",
                                 {120, 3585},
                                 "Picture_Cliente_Salida",
                                 "Label_Cliente_PictureE",
                                 {165, 4335},
                                 "Picture_Reserva_Salida",
                                 "Label_Modificar_PictureE",
                                 {1845, 4320},
                                 "Command_Cancelar_Salida",
                                 2595,
                                 "Label_id_Salida",
                                 "Label_IdCliente_Salida",
                                 "Line2",
                                 135,
                                 5040,
                                 3405};

// A caption of the colour legend over the grid.
QLabel* crear_leyenda(QWidget* padre, const char* nombre, const char* texto, int izquierda, int ancho, bool blanca)
{
    QLabel* l = crear_etiqueta(padre, QString::fromUtf8(nombre), QString::fromUtf8(texto), izquierda, 435, ancho, 285);
    l->setFont(letra(QStringLiteral("Tahoma"), 8.25, true));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    // A QLabel does not paint its background unless told to; without this the Window colours given
    // to the legend later would not be seen.
    l->setAutoFillBackground(true);
    if (blanca) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
    }
    return l;
}

// The details panel's parts.
QLabel* rotulo_fecha(QWidget* d, const char* nombre, const char* texto, const QPoint& sitio)
{
    QLabel* l = crear_etiqueta(d, QString::fromUtf8(nombre), QString::fromUtf8(texto), sitio.x(), sitio.y(), 2640, 285);
    poner_negrita(l);
    return l;
}

QLabel* rotulo_cliente(QWidget* d, const char* nombre, const QPoint& sitio)
{
    QLabel* l = crear_etiqueta(d, QString::fromUtf8(nombre),
                               QStringLiteral("Cliente: No se ha encontrado la información sobre el cliente."),
                               sitio.x(), sitio.y(), 3195, 480);
    // The caption goes through the same call as the later texts in vaciar_seccion and
    // llenar_seccion, so a long one is fitted to the label from the start.
    poner_texto_en_lineas(l, l->text());
    return l;
}

// The picture on the left and the caption `l` beside it, both parts of the one button.
QToolButton* boton_con_rotulo(QWidget* d, const char* nombre, const char* etiqueta, const char* texto,
                              DibujoBoton dibujo, const QPoint& sitio, QLabel*& l)
{
    QToolButton* b = crear_boton_imagen(d, QString::fromUtf8(nombre), QString(), dibujo, sitio.x(), sitio.y());
    // The qualified name picks the free function, which takes a widget and its place, and not the
    // form's own colocar.
    velmora::colocar(b, sitio.x(), sitio.y(), 1560, 630);
    b->setAutoRaise(true);
    QLabel* dibujo_l = crear_etiqueta(b, QString(), QString(), 45, 75, 480, 480);
    // The picture is taken from the button's icon into a label of its own, so this has to come
    // before the icon is cleared below; the button then shows the picture once, at the left.
    dibujo_l->setPixmap(b->icon().pixmap(32, 32));
    // Both labels lie on top of the button, so they let the mouse through; otherwise a click on
    // the picture or the caption would not reach it.
    dibujo_l->setAttribute(Qt::WA_TransparentForMouseEvents);
    b->setIcon(QIcon());
    // The caption goes back to the caller through the reference, while the button is the return
    // value.
    l = crear_etiqueta(b, QString::fromUtf8(etiqueta), QString::fromUtf8(texto), 570, 0, 975, 630);
    l->setFont(letra(QStringLiteral("Verdana"), 8.25));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

// The left edge of 2805 is provisional: colocar moves the button to 50 twips from the panel's
// right edge.
QPushButton* boton_borrar(QWidget* d, const char* nombre, int arriba)
{
    QPushButton* b = crear_boton(d, QString::fromUtf8(nombre), QString(), 2805, arriba, 630, 600);
    b->setIcon(cruz_borrar());
    b->setIconSize(QSize(24, 24));
    b->setToolTip(eliminar_reserva_tip);
    return b;
}

// A label used as storage: it is never shown by this form, and its text carries the id of a
// section's booking or client from llenar_seccion to the buttons' handlers.
QLabel* etiqueta_oculta(QWidget* d, const char* nombre)
{
    QLabel* l = crear_etiqueta(d, QString::fromUtf8(nombre), QString(), 0, 0, 15, 15);
    l->hide();
    return l;
}

} // namespace

// The order matters at the end: colocar checks only that grid_ocupacion exists and then uses the
// controls of both panels as well, so the window is maximized once all of them have been created.
Ficha_Ocupacion_Dias::Ficha_Ocupacion_Dias(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Ocupacion_Dias"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(px(ANCHO), px(ALTO + ALTO_MENU));
    crear_menu();

    // Everything but the menu bar lives in this body widget, so the coordinates below count from
    // under the menu, and colocar can shift them all by moving the one widget.
    auto* c = new QWidget(this);
    c->setObjectName(QStringLiteral("cuerpo"));
    c->setGeometry(0, px(ALTO_MENU), px(ANCHO), px(ALTO));
    Label_Titulo = crear_titulo(c, QStringLiteral("Calendario de Ocupación por Días (Alquileres por Temporadas)"),
                                14670, 0, 0, 255);
    crear_leyendas(c);
    crear_listas_mes(c);
    crear_grid(c);
    crear_panel_reservar(c);
    crear_boton_alquilar_reservar(c);
    crear_panel_detalles(c);

    maximizar(this);
}

void Ficha_Ocupacion_Dias::crear_menu()
{
    // The actions are added straight to the bar with no menu between, so each works as a button
    // with one click.
    Menu = crear_barra_menu(this, ALTO_MENU);
    Cerrar = Menu->addAction(QStringLiteral("Cerrar"));
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    connect(Cerrar, &QAction::triggered, this, &QDialog::close);
    Actualizar = Menu->addAction(QStringLiteral("Actualizar Calendario"));
    Actualizar->setObjectName(QStringLiteral("Actualizar"));
    connect(Actualizar, &QAction::triggered, this, &Ficha_Ocupacion_Dias::construir_calendario_ocupacion);
}

void Ficha_Ocupacion_Dias::crear_leyendas(QWidget* c)
{
    Label_Libre = crear_leyenda(c, "Label_Libre", "Libre", 30, 870, false);
    Label_Reservada = crear_leyenda(c, "Label_Reservada", "Reservada", 915, 1155, true);
    Label_Alquilada = crear_leyenda(c, "Label_Alquilada", "Alquilada", 2085, 1005, true);
    // The rented colour is fixed here, while cargar paints the free and reserved captions with
    // colores_, the same colours it gives to the model.
    QPalette p = Label_Alquilada->palette();
    p.setColor(QPalette::Window, QColor(192, 0, 0));
    Label_Alquilada->setPalette(p);
}

void Ficha_Ocupacion_Dias::crear_listas_mes(QWidget* c)
{
    Label_Mes = crear_etiqueta(c, QStringLiteral("Label_Mes"), QStringLiteral("Mes:"), 3345, 360, 540, 255);
    // Narrow enough for the year's caption to stand clear of it, wide enough for "Septiembre".
    Combo_Mes = crear_control<Desplegable>(c, QStringLiteral("Combo_Mes"), 3915, 315, 1980, 315);
    Label_Año = crear_etiqueta(c, QStringLiteral("Label_Año"), QStringLiteral("Año:"), 6015, 345, 540, 255);
    Combo_Año = crear_control<Desplegable>(c, QStringLiteral("Combo_Año"), 6570, 300, 1185, 315);
    // Both lists accept typed text, so the build works from their text and not from the chosen
    // index, and has to cope with what cannot be read as a month and year.
    for (Desplegable* cb : {Combo_Mes, Combo_Año}) {
        cb->setEditable(true);
        cb->setFont(letra(QStringLiteral("Verdana"), 8.25));
    }
    // The month list goes through Combo_Mes_Click, which waits until there is a year; a choice in
    // the year list starts the build at once.
    al_escoger(Combo_Mes, this, [this](int) { Combo_Mes_Click(); });
    al_escoger(Combo_Año, this, [this](int) { construir_calendario_ocupacion(); });
    Label_Mes_Inicio = crear_etiqueta(c, QStringLiteral("Label_Mes_Inicio"), QStringLiteral("Seleccione el Mes..."),
                                      7950, 345, 3135, 255);
    poner_negrita(Label_Mes_Inicio);
}

// The grid and, over it while a month is built, the loading picture.
void Ficha_Ocupacion_Dias::crear_grid(QWidget* c)
{
    grid_ocupacion = crear_control<GridOcupacion>(c, QStringLiteral("grid_ocupacion"), 15, 765, ANCHO_GRID, 6000);
    modelo_ = new ModeloOcupacion(this);
    grid_ocupacion->setModel(modelo_);
    // Height of an ordinary row, 17 pixels at 15 twips each. The title rows are made taller, 360
    // twips, after each build.
    grid_ocupacion->verticalHeader()->setDefaultSectionSize(px(255));
    connect(grid_ocupacion, &GridOcupacion::pulsada, this, &Ficha_Ocupacion_Dias::grid_ocupacion_Click);
    connect(grid_ocupacion, &GridOcupacion::doble_pulsada, this, &Ficha_Ocupacion_Dias::grid_ocupacion_DblClick);

    // A child of the body and not of the grid, so that it can stay visible while
    // construir_calendario_ocupacion hides the grid.
    Picture_Ocupacion = crear_control<QFrame>(c, QStringLiteral("Picture_Ocupacion"), 2500, 2800, 6000, 1200);
    Picture_Ocupacion->setFrameShape(QFrame::Box);
    Picture_Ocupacion->setAutoFillBackground(true);
    Label_Cargando = crear_etiqueta(Picture_Ocupacion, QStringLiteral("Label_Cargando"),
                                    QStringLiteral("Cargando Ocupación..."), 150, 150, 5700, 330);
    Label_Cargando->setAlignment(Qt::AlignCenter);
    poner_negrita(Label_Cargando);
    ProgressBar1 = crear_control<QProgressBar>(Picture_Ocupacion, QStringLiteral("ProgressBar1"), 300, 600, 5400, 330);
    ProgressBar1->setTextVisible(false);
    Picture_Ocupacion->hide();
}

void Ficha_Ocupacion_Dias::crear_panel_reservar(QWidget* c)
{
    // It stands at the same place as Frame_Detalles. The two never need to share the space,
    // because mostrar_eleccion shows the one that eleccion_.panel names and hides the other.
    Frame_Reservar = crear_control<QGroupBox>(c, QStringLiteral("Frame_Reservar"), 11160, 645, ANCHO_RESERVAR, 6150);
    Frame_Reservar->setTitle(QStringLiteral("Añadir Reserva"));
    Frame_Reservar->setFont(letra(QStringLiteral("Segoe UI"), 9.75));
    Label_Reserva = crear_etiqueta(Frame_Reservar, QStringLiteral("Label_Reserva"),
                                   QStringLiteral("Seleccione la fecha de salida en el calendario."), 135, 420, 3270,
                                   570);
    Label_Reserva->setWordWrap(true);
    // The height is settled here for the whole set of notices, since mostrar_eleccion later
    // changes only the text and its boldness.
    ajustar_alto_a_textos(Label_Reserva, avisos_eleccion());
    Label_Fecha_Desde_R = crear_etiqueta(Frame_Reservar, QStringLiteral("Label_Fecha_Desde_R"),
                                         QStringLiteral("Fecha Desde:"), 150, 1200, 3150, 330);
    Label_Fecha_Hasta_R = crear_etiqueta(Frame_Reservar, QStringLiteral("Label_Fecha_Hasta_R"),
                                         QStringLiteral("Fecha Hasta:"), 180, 1635, 3150, 330);
    Command_Añadir = crear_boton(Frame_Reservar, QStringLiteral("Command_Añadir"), QStringLiteral("Añadir"), 135, 2250,
                                 1575, 480);
    Command_Restablecer = crear_boton(Frame_Reservar, QStringLiteral("Command_Restablecer"),
                                      QStringLiteral("Restablecer"), 1800, 2250, 1575, 480);
    // The dates and buttons are hidden one by one, besides the frame: a control hidden by itself
    // stays hidden when its parent is shown, so the panel can open with just its notice.
    for (QWidget* w : std::initializer_list<QWidget*>{Label_Fecha_Desde_R, Label_Fecha_Hasta_R, Command_Añadir,
                                                      Command_Restablecer, Frame_Reservar})
        w->hide();
    connect(Command_Añadir, &QPushButton::clicked, this, &Ficha_Ocupacion_Dias::Command_Añadir_Click);
    connect(Command_Restablecer, &QPushButton::clicked, this, &Ficha_Ocupacion_Dias::Command_Restablecer_Click);
}

void Ficha_Ocupacion_Dias::crear_boton_alquilar_reservar(QWidget* c)
{
    // The face is 135 x 26 pixels, and the position and size are given in twips, hence the factor
    // 15; changing the drawing's size means changing it here, in the icon size and in the label.
    Picture_AlquilarReservar = crear_control<QToolButton>(c, QStringLiteral("Picture_AlquilarReservar"), 12405, 45,
                                                          135 * 15, 26 * 15);
    Picture_AlquilarReservar->setAutoRaise(true);
    Picture_AlquilarReservar->setIcon(cara_boton(false));
    Picture_AlquilarReservar->setIconSize(QSize(135, 26));
    Picture_AlquilarReservar->setCursor(Qt::PointingHandCursor);
    Label_Alq_Res = crear_etiqueta(Picture_AlquilarReservar, QStringLiteral("Label_Alq_Res"),
                                   QStringLiteral("Alquilar - Reservar"), 0, 0, 135 * 15, 26 * 15);
    Label_Alq_Res->setAlignment(Qt::AlignCenter);
    Label_Alq_Res->setFont(letra(QStringLiteral("Verdana"), 8.25));
    // The label does what the picture does.
    Label_Alq_Res->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(Picture_AlquilarReservar, &QToolButton::clicked, this,
            &Ficha_Ocupacion_Dias::Picture_AlquilarReservar_Click);
}

Ficha_Ocupacion_Dias::Seccion Ficha_Ocupacion_Dias::crear_seccion(QWidget* d, const PlanoSeccion& p,
                                                                  QLabel*& rotulo_ver, QLabel*& rotulo_modificar)
{
    // Builds the nine controls of one section from its plan. The two captions inside the picture
    // buttons are not part of Seccion, so they leave through the reference parameters.
    Seccion s{};
    s.entrada = rotulo_fecha(d, p.entrada, "Entrada: --/--/----", p.sitio_entrada);
    s.salida = rotulo_fecha(d, p.salida, "Salida: --/--/----", p.sitio_salida);
    s.cliente = rotulo_cliente(d, p.cliente, p.sitio_cliente);
    s.ver_cliente = boton_con_rotulo(d, p.ver_cliente, p.rotulo_ver, "Cliente", DibujoBoton::Ficha, p.sitio_ver,
                                     rotulo_ver);
    s.modificar = boton_con_rotulo(d, p.modificar, p.rotulo_modificar, "Modificar", DibujoBoton::Reservas,
                                   p.sitio_modificar, rotulo_modificar);
    s.eliminar = boton_borrar(d, p.eliminar, p.arriba_eliminar);
    s.id = etiqueta_oculta(d, p.id);
    s.id_cliente = etiqueta_oculta(d, p.id_cliente);
    s.linea = crear_linea(d, QString::fromUtf8(p.linea), p.linea_desde, p.linea_arriba, p.linea_hasta);
    return s;
}

void Ficha_Ocupacion_Dias::crear_panel_detalles(QWidget* c)
{
    Frame_Detalles = crear_control<QGroupBox>(c, QStringLiteral("Frame_Detalles"), 11160, 645, ANCHO_DETALLES, 6150);
    Frame_Detalles->setTitle(QStringLiteral("Detalles"));
    Frame_Detalles->setFont(letra(QStringLiteral("Segoe UI"), 9.75));
    // Copies the section's pointers into a tuple so that std::tie can spread them over the
    // members. The order here, in both std::tie lists and in seccion() has to agree: several parts
    // share a type, so the compiler would not notice two swapped labels.
    auto piezas = [](const Seccion& s) {
        return std::tuple(s.entrada, s.salida, s.cliente, s.ver_cliente, s.modificar, s.eliminar, s.id, s.id_cliente,
                          s.linea);
    };
    std::tie(Label_Fecha_Entrada, Label_Entrada_Salida, Label_Cliente_Entrada, Picture_Cliente_Entrada,
             Picture_Reserva_Entrada, Command_Cancelar_Entrada, Label_id_Entrada, Label_IdCliente_Entrada, Line1) =
        piezas(crear_seccion(Frame_Detalles, SECCION_ARRIBA, Label_Cliente_PictureS, Label_Modificar_PictureS));
    std::tie(Label_Salida_Entrada, Label_Fecha_Salida, Label_Cliente_Salida, Picture_Cliente_Salida,
             Picture_Reserva_Salida, Command_Cancelar_Salida, Label_id_Salida, Label_IdCliente_Salida, Line2) =
        piezas(crear_seccion(Frame_Detalles, SECCION_ABAJO, Label_Cliente_PictureE, Label_Modificar_PictureE));

    // Both sections share their handlers, and the flag says which one was clicked: true for the
    // upper, false for the lower.
    connect(Command_Cancelar_Entrada, &QPushButton::clicked, this, [this] { eliminar_seccion(true); });
    connect(Command_Cancelar_Salida, &QPushButton::clicked, this, [this] { eliminar_seccion(false); });
    connect(Picture_Reserva_Entrada, &QToolButton::clicked, this, [this] { modificar_seccion(true); });
    connect(Picture_Reserva_Salida, &QToolButton::clicked, this, [this] { modificar_seccion(false); });
    connect(Picture_Cliente_Entrada, &QToolButton::clicked, this, [this] { ver_cliente_seccion(true); });
    connect(Picture_Cliente_Salida, &QToolButton::clicked, this, [this] { ver_cliente_seccion(false); });
    Frame_Detalles->hide();
}

// --- load and layout ----------------------------------------------------------------------------

void Ficha_Ocupacion_Dias::cargar()
{
    setWindowTitle(QStringLiteral("Velmora - ") + Label_Titulo->text());
    pintar_control(this, g_paleta.color_fondo, QPalette::Window);
    // The model and the legend get their colours from the same colores_, so that the captions
    // match the cells.
    modelo_->poner_colores(colores_);
    {
        QPalette p = Label_Libre->palette();
        p.setColor(QPalette::Window, colores_.libre);
        Label_Libre->setPalette(p);
        p = Label_Reservada->palette();
        p.setColor(QPalette::Window, colores_.reservada);
        Label_Reservada->setPalette(p);
    }
    // The reset button is painted by its Button role, because a push button's face does not come
    // from the Window role as a panel's does.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame_Detalles, Frame_Reservar, Command_Restablecer})
        pintar_control(w, g_paleta.color_fondo, w == Command_Restablecer ? QPalette::Button : QPalette::Window);
    pintar_control(Command_Cancelar_Entrada, g_paleta.color_borrar);
    pintar_control(Command_Cancelar_Salida, g_paleta.color_borrar);
    pintar_control(Label_Fecha_Entrada, g_paleta.color_borrar, QPalette::WindowText);
    pintar_control(Label_Fecha_Salida, g_paleta.color_borrar, QPalette::WindowText);
    pintar_control(Command_Añadir, g_paleta.color_resalte);
    Frame_Detalles->hide();

    // The empty grid: the numbers of the days until the first build.
    grid_ocupacion->setColumnWidth(0, px(1750));
    // The label column and 31 day columns take 1750 + 31 * 279 = 10399 twips, which fits in the
    // grid's 11085. Shorter months use the same columns.
    for (int col = 1; col <= 31; ++col) grid_ocupacion->setColumnWidth(col, px(279));
    grid_ocupacion->setColumnWidth(ModeloOcupacion::COLUMNA_ID, 0);
    grid_ocupacion->setColumnHidden(ModeloOcupacion::COLUMNA_ID, true);

    rellenar_lista_meses(Combo_Mes);
    // The month starts empty and the year is set to the current one, so that choosing a month is
    // enough for Combo_Mes_Click to build the calendar.
    poner_texto_lista(Combo_Mes, {});
    rellenar_lista_anios(Combo_Año, {{"alquilados", "fecha_desde"}, {"reservas", "fecha_desde"}});
    poner_texto_lista(Combo_Año, QString::number(QDate::currentDate().year()));
}

void Ficha_Ocupacion_Dias::resizeEvent(QResizeEvent* e)
{
    Pantalla::resizeEvent(e);
    colocar();
}

// Lays the form out again for the present window size. Sizes are reckoned in twips, pixels times
// 15, and turned back with px(); most controls keep their top and height and only move or stretch
// sideways.
void Ficha_Ocupacion_Dias::colocar()
{
    // A resize can arrive before the controls exist; there is nothing to lay out then.
    if (!grid_ocupacion) return;
    QWidget* c = grid_ocupacion->parentWidget();
    // The bar's real height depends on the system's font and style, so from here on it replaces
    // the ALTO_MENU estimate.
    const int menu = Menu->sizeHint().height();
    Menu->setGeometry(0, 0, width(), menu);
    c->setGeometry(0, menu, width(), std::max(0, height() - menu));
    const int W = c->width() * 15, H = c->height() * 15;
    auto ancho = [](QWidget* w, int twips) { w->resize(px(twips), w->height()); };
    auto izquierda = [](QWidget* w, int twips) { w->move(px(twips), w->y()); };
    ancho(Label_Titulo, W);
    // The grid's top is at 765, so taking 2000 off the height leaves 1235 twips free below it. A
    // body 800 pixels high gives 12000 - 2000 = 10000; a very low window still keeps 1500.
    grid_ocupacion->resize(grid_ocupacion->width(), px(std::max(1500, H - 2000)));
    // A window narrower than the grid and both panels keeps the panels' own width.
    const int D = std::max(ANCHO_DETALLES, W - ANCHO_GRID - 350);
    // At the design width, 14895 - 11085 - 350 = 3460 is less than both minimums, so R is 3495 and
    // D is 3690. A body 1280 pixels wide gives 19200 - 11085 - 350 = 7765 for both.
    const int R = std::max(ANCHO_RESERVAR, W - ANCHO_GRID - 350);
    ancho(Frame_Detalles, D);
    ancho(Frame_Reservar, R);
    for (QWidget* b : {Command_Cancelar_Salida, Command_Cancelar_Entrada}) izquierda(b, D - b->width() * 15 - 50);
    ancho(Label_Cliente_Salida, D - 150);
    // The line keeps its left end and only its right end moves, to 70 twips from the panel's edge,
    // which is why its own x is taken off.
    for (QFrame* l : {Line1, Line2}) l->resize(px(D - 70) - l->x(), l->height());
    for (auto [cli, mod] : {std::pair{Picture_Cliente_Entrada, Picture_Reserva_Entrada},
                            std::pair{Picture_Cliente_Salida, Picture_Reserva_Salida}}) {
        // The pair is centred on the panel: the client button ends at the middle and the other
        // begins 150 twips further on. With D = 7765 the first starts at 3882 - 1560 = 2322.
        izquierda(cli, D / 2 - cli->width() * 15);
        mod->move(cli->x() + cli->width() + px(150), mod->y());
    }
    izquierda(Picture_AlquilarReservar, W - Picture_AlquilarReservar->width() * 15 - 300);
    // The two buttons of the booking panel are placed in the same way around its middle.
    izquierda(Command_Añadir, R / 2 - Command_Añadir->width() * 15);
    Command_Restablecer->move(Command_Añadir->x() + Command_Añadir->width() + px(150), Command_Restablecer->y());
}

// --- the build --------------------------------------------------------------------------------

void Ficha_Ocupacion_Dias::Combo_Mes_Click()
{
    if (!Combo_Año->currentText().isEmpty()) construir_calendario_ocupacion();
}

void Ficha_Ocupacion_Dias::construir_calendario_ocupacion()
{
    // A request that arrives during a build is dropped, not kept for later.
    if (construyendo_) return;
    QString error;
    // The lists are read and checked before anything is disabled or hidden, so that a wrong month
    // or year leaves the screen as it was.
    const std::optional<MesElegido> m = leer_mes_elegido(Combo_Mes->currentText(), Combo_Año->currentText(), &error);
    if (!m) {
        mensaje(error, Botones::Aceptar, Icono::Critico);
        return;
    }
    // No second build while this one repaints its progress. The box the user stepped
    // in gets the focus back afterwards: disabling it hands the focus on to the grid,
    // where the next arrow key would move the selection instead of the month.
    construyendo_ = true;
    // A QPointer turns null if the widget is destroyed during the read, and the check at the end
    // then skips it.
    const QPointer<QWidget> foco = focusWidget();
    for (QWidget* w : std::initializer_list<QWidget*>{Combo_Mes, Combo_Año}) w->setEnabled(false);
    Actualizar->setEnabled(false);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    grid_ocupacion->hide();
    Picture_Ocupacion->show();
    Picture_Ocupacion->raise();
    // The calendar covers the chosen month and the one after it, and December is followed by
    // January: 12 gives 1, while 3 gives 4.
    const int siguiente = m->mes == 12 ? 1 : m->mes + 1;
    Label_Mes_Inicio->setText(nombre_mes(m->mes) + QStringLiteral(" / ") + nombre_mes(siguiente));
    atender_sin_entrada();

    // Stays empty when the read fails. The error is shown and the method goes on, because the
    // lists, the grid and the flag still have to be put back below.
    std::optional<MesOcupacion> mes;
    try {
        // Read beside the windows, the screen's own bar moving with the properties read;
        // a click meanwhile goes to no one.
        AvanceTrabajo avance;
        // The read uses m and avance by reference. avance is declared before lectura, so it is
        // destroyed after it and outlives the read.
        LecturaAdelantada lectura([&] {
            return leer_mes_ocupacion(*m, [&avance](int hechas, int total) {
                avance.poner_total(total);
                avance.poner_hechos(hechas);
            });
        });
        mes = lectura.tomar(
            [&] {
                // A QProgressBar with 0 as both minimum and maximum shows a busy animation, so an
                // unknown total counts as 1. The value is held to the maximum because setValue
                // ignores anything beyond it.
                ProgressBar1->setMaximum(int(std::max<qint64>(avance.total(), 1)));
                ProgressBar1->setValue(int(std::min<qint64>(avance.hechos(), ProgressBar1->maximum())));
            },
            EntradaRetenida::a_nadie);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    // No active season property: the grid keeps what it showed.
    if (mes && !mes->casas.isEmpty()) {
        modelo_->poner_mes(std::move(*mes));
        // The spans of the previous month are removed first; with a different number of properties
        // they would stay on rows that are no longer titles.
        grid_ocupacion->clearSpans();
        const int filas = modelo_->rowCount();
        // A header that repaints works out where each resized row now starts, all the
        // rows below it again: the title rows' heights are set without repainting.
        QHeaderView* filas_grid = grid_ocupacion->verticalHeader();
        filas_grid->setUpdatesEnabled(false);
        for (int r = 0; r < filas; r += 3) {
            // Each property takes three rows: title, chosen month, next month. With two properties
            // the titles are rows 0 and 3. The span covers columns 0 to COLUMNA_ID - 1 and leaves
            // the hidden id column out.
            grid_ocupacion->setSpan(r, 0, 1, ModeloOcupacion::COLUMNA_ID);
            grid_ocupacion->setRowHeight(r, px(360));
        }
        filas_grid->setUpdatesEnabled(true);
    }
    grid_ocupacion->show();
    Picture_Ocupacion->hide();
    // A click held meanwhile (Actualizar's second of a double click) would build the month again.
    descartar_entrada_retenida();
    for (QWidget* w : std::initializer_list<QWidget*>{Combo_Mes, Combo_Año}) w->setEnabled(true);
    Actualizar->setEnabled(true);
    // This comes after the lists are enabled and the grid is shown, because a disabled or hidden
    // widget cannot take the focus.
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
    // Cleared last, so that nothing set off by the steps above can start another build.
    construyendo_ = false;
}

// --- choosing days ------------------------------------------------------------------------------

void Ficha_Ocupacion_Dias::grid_ocupacion_Click(int fila, int columna)
{
    const MesOcupacion* m = modelo_->mes();
    // The numbers of the empty grid are no days.
    if (!m) return;
    // There is no day object for a cell that is not a day. pulsar is still called then, with a
    // null day, and with 0 as the property's id if the row has none.
    const DiaOcupacion* d = m->dia(fila, columna);
    const CasaOcupacion* casa = m->casa_de_fila(fila);
    // Only a cell with some half of the day taken into account is marked as clicked; with
    // MediaDia::Ninguna the mark stays where it was.
    if (d && d->media != MediaDia::Ninguna) modelo_->marcar_pulsada(fila, columna);
    // EleccionDias decides what the click means. It returns a value only when the details of a
    // booking are to be shown; otherwise the change is just in its own state.
    const std::optional<EleccionDias::PedirDetalles> pedir = eleccion_.pulsar(fila, casa ? casa->id : 0, d);
    if (pedir) {
        g_casas.id_casa_actual = QString::number(pedir->id_casa);
        try {
            mostrar_detalles(*pedir);
        } catch (const ErrorBD& e) {
            mostrar_error(e, Icono::Ninguno);
            // With no panel chosen, the mostrar_eleccion below hides the details instead of
            // leaving them half filled.
            eleccion_.panel = EleccionDias::Panel::Ninguno;
        }
    }
    mostrar_eleccion();
}

void Ficha_Ocupacion_Dias::grid_ocupacion_DblClick(int fila, int columna)
{
    const MesOcupacion* m = modelo_->mes();
    if (!m) return;
    const DiaOcupacion* d = m->dia(fila, columna);
    // A double click on a real day only closes the open panel; the rest of the method is for
    // labels and titles.
    if (d && d->fecha.isValid()) {
        eleccion_.ocultar_panel();
        mostrar_eleccion();
        return;
    }
    // A label or title opens the card of the property of the row below: the same
    // property on its title and chosen-month rows, none below a next-month row.
    const CasaOcupacion* casa = m->casa_de_fila(fila);
    // The remainder tells the kind of row: 0 is a title, 1 the chosen month, 2 the next month. Row
    // 4 gives 1 and opens the second property's card, while row 5 gives 2 and does nothing.
    if (!casa || fila % 3 == 2) return;
    g_casas.id_casa_actual = QString::number(casa->id);
    ver_ficha_casa(casa->id);
}

void Ficha_Ocupacion_Dias::Command_Añadir_Click()
{
    if (!eleccion_.dias_elegidos()) {
        mensaje(QStringLiteral("Debe seleccionar las fechas"), Botones::Aceptar, Icono::Critico);
        return;
    }
    // The property of the last day clicked, whatever row is current now.
    const qint64 id = eleccion_.id_casa;
    g_casas.id_casa_actual = QString::number(id);
    // Set to -1 for as long as the booking is being prepared and opened from here, and back to 0
    // on both ways out, after an error and after abrir_alquilar. A new return in between has to
    // restore it too.
    g_reservas.alquilar_desde_ocupacion = -1;
    // A new booking: no rental or reservation edited earlier stays out of the overlap check.
    g_reservas.id_alquiler_edicion = QStringLiteral("0");
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    try {
        // Only the address is read inside leer_aparte, with the id captured by value;
        // preseleccionar_casa gets the result outside it.
        preseleccionar_casa(id, leer_aparte([id] { return sacar_direccion_casa(id); }));
    } catch (const ErrorBD& e) {
        g_reservas.alquilar_desde_ocupacion = 0;
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    abrir_alquilar(this, eleccion_.desde, eleccion_.hasta);
    g_reservas.alquilar_desde_ocupacion = 0;
}

void Ficha_Ocupacion_Dias::Command_Restablecer_Click()
{
    eleccion_.restablecer();
    mostrar_eleccion();
}

void Ficha_Ocupacion_Dias::Picture_AlquilarReservar_Click()
{
    eleccion_.pulsar_boton_imagen();
    mostrar_eleccion();
}

// Copies eleccion_ to the controls and decides nothing itself. It can be called any number of
// times with the same result.
void Ficha_Ocupacion_Dias::mostrar_eleccion()
{
    const EleccionDias& e = eleccion_;
    Label_Reserva->setText(e.aviso);
    QFont f = Label_Reserva->font();
    f.setBold(e.aviso_negrita);
    Label_Reserva->setFont(f);
    // An invalid date leaves the old text in its label; whether the label is seen depends on
    // ver_desde and ver_hasta, not on the date.
    if (e.desde.isValid()) Label_Fecha_Desde_R->setText(QStringLiteral("Fecha Desde: ") + fecha_corta(e.desde));
    if (e.hasta.isValid()) Label_Fecha_Hasta_R->setText(QStringLiteral("Fecha Hasta: ") + fecha_corta(e.hasta));
    Label_Fecha_Desde_R->setVisible(e.ver_desde);
    Label_Fecha_Hasta_R->setVisible(e.ver_hasta);
    Command_Añadir->setVisible(e.ver_botones);
    Command_Restablecer->setVisible(e.ver_botones);
    // panel holds a single value, so at most one of the two frames is visible, and Ninguno hides
    // both.
    Frame_Reservar->setVisible(e.panel == EleccionDias::Panel::Reservar);
    Frame_Detalles->setVisible(e.panel == EleccionDias::Panel::Detalles);
    Picture_AlquilarReservar->setVisible(e.ver_boton_imagen);
    switch (e.cara) {
    // This face leaves the icon and the tooltip as they are, which at the start means the face
    // given when the button was created.
    case EleccionDias::Cara::Diseno: break;
    case EleccionDias::Cara::AnadirNuevo:
        Picture_AlquilarReservar->setIcon(cara_boton(false));
        Picture_AlquilarReservar->setToolTip(QStringLiteral("Añadir Nuevo"));
        break;
    case EleccionDias::Cara::Restablecer:
        Picture_AlquilarReservar->setIcon(cara_boton(true));
        Picture_AlquilarReservar->setToolTip(QStringLiteral("Restablecer"));
        break;
    }
}

// --- the details panel ---------------------------------------------------------------------------

Ficha_Ocupacion_Dias::Seccion Ficha_Ocupacion_Dias::seccion(bool arriba) const
{
    // The values go in by position, in the order of the Seccion fields. Only pointers are copied,
    // so the result can be made anew for each use.
    if (arriba)
        return {Label_Fecha_Entrada,     Label_Entrada_Salida,    Label_Cliente_Entrada,
                Picture_Cliente_Entrada, Picture_Reserva_Entrada, Command_Cancelar_Entrada,
                Label_id_Entrada,        Label_IdCliente_Entrada, Line1};
    return {Label_Salida_Entrada,   Label_Fecha_Salida,     Label_Cliente_Salida,
            Picture_Cliente_Salida, Picture_Reserva_Salida, Command_Cancelar_Salida,
            Label_id_Salida,        Label_IdCliente_Salida, Line2};
}

void Ficha_Ocupacion_Dias::mostrar_detalles(const EleccionDias::PedirDetalles& p)
{
    const MesOcupacion* m = modelo_->mes();
    // The property comes from the row kept in eleccion_, so pulsar has to run first. Without a
    // property the list of bookings is empty and so is what detalles_del_dia has to work with.
    const CasaOcupacion* casa = m ? m->casa_de_fila(eleccion_.fila) : nullptr;
    const DetallesDia d = detalles_del_dia(casa ? casa->reservas : QVector<ReservaPeriodo>{}, p.dia, p.tabla);
    // Nothing of the previous day stays: its ids would act on the wrong booking or client.
    vaciar_seccion(seccion(true));
    vaciar_seccion(seccion(false));
    // The clients' names, both in one read beside the windows.
    const auto nombre = [](const std::optional<SeccionDetalles>& s) {
        // A client id of 0 or less is passed as a null QVariant, and a section without a booking
        // gives an empty name without asking.
        return s ? sacar_nombre_cliente(s->id_cliente > 0 ? QVariant(s->id_cliente) : QVariant()) : QString();
    };
    std::pair<QString, QString> nombres;
    // A day with neither section filled needs no names, so the read is skipped.
    if (d.arriba || d.abajo) {
        try {
            // Both names arrive before either section is filled, so a failed read cannot leave one
            // section new and the other empty.
            nombres = leer_aparte([&] { return std::pair(nombre(d.arriba), nombre(d.abajo)); });
        } catch (const ErrorBD& e) {
            mostrar_error(e, Icono::Ninguno);
            return;
        }
    }
    if (d.arriba) llenar_seccion(seccion(true), *d.arriba, nombres.first);
    if (d.abajo) llenar_seccion(seccion(false), *d.abajo, nombres.second);
    // The upper section has no such switch: it shows whenever the panel does.
    mostrar_botones(d.abajo_visible);
}

// Clears the dates, the client and both ids. Which controls are visible is left to
// mostrar_botones.
void Ficha_Ocupacion_Dias::vaciar_seccion(const Seccion& s)
{
    s.entrada->setText(QStringLiteral("Fecha Entrada: "));
    s.salida->setText(QStringLiteral("Fecha Salida: "));
    poner_texto_en_lineas(s.cliente, QStringLiteral("CLIENTE: "));
    s.id->clear();
    s.id_cliente->clear();
}

void Ficha_Ocupacion_Dias::llenar_seccion(const Seccion& s, const SeccionDetalles& d, const QString& cliente)
{
    // The tooltip also records which table the booking comes from, and the delete and modify
    // buttons read it back.
    s.eliminar->setToolTip(d.tabla == TablaReserva::Reserva ? eliminar_reserva_tip : eliminar_alquiler_tip);
    // A name of one long word is broken or cut with its end marked: the caption always shows.
    poner_texto_en_lineas(s.cliente, QStringLiteral("CLIENTE: ") + cliente);
    s.entrada->setText(QStringLiteral("Fecha Entrada: ") + formato_fecha(d.desde));
    s.salida->setText(QStringLiteral("Fecha Salida: ") + formato_fecha(d.hasta));
    s.id->setText(QString::number(d.id));
    // A booking without a client leaves the text empty, so ver_cliente_seccion passes on an empty
    // id and not "0".
    s.id_cliente->setText(d.id_cliente > 0 ? QString::number(d.id_cliente) : QString());
}

void Ficha_Ocupacion_Dias::mostrar_botones(bool ver)
{
    const Seccion s = seccion(false);
    // The two id labels are left out of the list on purpose: they must stay hidden even when the
    // section shows.
    for (QWidget* w : std::initializer_list<QWidget*>{s.entrada, s.salida, s.cliente, s.ver_cliente, s.modificar,
                                                      s.eliminar, s.linea})
        w->setVisible(ver);
}

void Ficha_Ocupacion_Dias::eliminar_seccion(bool arriba)
{
    const Seccion s = seccion(arriba);
    if (s.eliminar->toolTip() == eliminar_reserva_tip) {
        // Anything but an explicit yes leaves the booking alone, and the id is put in g_reservas
        // only after that answer.
        if (mensaje(QStringLiteral("¿Está seguro que desea eliminar la reserva? No podrá recuperarla en un futuro"),
                    Botones::SiNo)
            != Respuesta::Si)
            return;
        g_reservas.id_reserva_modificar = s.id->text();
        eliminar_reserva(g_reservas.id_reserva_modificar);
    } else {
        if (mensaje(QStringLiteral("¿Está seguro que desea eliminar el alquiler? No podrá recuperarlo en un futuro"),
                    Botones::SiNo)
            != Respuesta::Si)
            return;
        // Rentals and reservations have separate fields in g_reservas and separate functions, so
        // an id has to go to the pair that matches its table.
        g_reservas.id_alquiler_modificar = s.id->text();
        eliminar_alquiler(g_reservas.id_alquiler_modificar);
    }
}

void Ficha_Ocupacion_Dias::modificar_seccion(bool arriba)
{
    const Seccion s = seccion(arriba);
    // The same test as in eliminar_seccion, but with no question first: modifying opens the
    // booking by its id, the reservation or the rental.
    if (s.eliminar->toolTip() == eliminar_reserva_tip) {
        g_reservas.id_reserva_modificar = s.id->text();
        modificar_reserva(g_reservas.id_reserva_modificar);
    } else {
        g_reservas.id_alquiler_modificar = s.id->text();
        modificar_alquiler(g_reservas.id_alquiler_modificar);
    }
}

void Ficha_Ocupacion_Dias::ver_cliente_seccion(bool arriba)
{
    // The id comes from the hidden label as text, put there by the last llenar_seccion, so it
    // belongs to the booking now shown in that section.
    g_clientes.id_cliente_actual = seccion(arriba).id_cliente->text();
    ver_ficha_cliente(g_clientes.id_cliente_actual);
}

} // namespace velmora
