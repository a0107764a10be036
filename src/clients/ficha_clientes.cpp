/*
 * Runs the client card: it creates the controls, shows a stored client, and adds, modifies or
 * deletes one. mostrar_cliente turns a Cliente into box contents and cliente_de_ficha turns them
 * back; the save handlers validate first, then read the card, then pass the record to
 * guardar_aparte. id_cliente holds the number of the client last shown or stored, while
 * fecha_mostrada and cuenta_mostrada remember texts as shown so that untouched ones can be
 * recognised. The functions at the end read the client, let the card load and then fill it. Ids
 * and names pass to and from other screens through g_clientes.
 */
#include "clients/ficha_clientes.h"

#include "clients/clientes_datos.h"
#include "clients/clientes_servicios.h"
#include "core/calendario.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/iban.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/traspasos_clientes.h"
#include "settings/ajustes_servicios.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace velmora {

namespace {

constexpr int ALTO_MENU = 300; // twips taken by the menu bar above the controls
const QColor VERDE_CUENTA(100, 255, 100);

const char* const TITULOS_ESTADO_CIVIL[] = {"Casado/a", "Soltero/a", "Viudo/a", "Divorciado/a"};
const char* const TITULOS_NOMINA[] = {"Si", "No"};
const char* const TITULOS_ANTIGUEDAD[] = {"1-6 Meses", "6-12 Meses", "+12 Meses"};

// A small picture drawn here: a calendar leaf or a folder of documents.
QPixmap dibujo(bool calendario, int lado)
{
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter c(&p);
    c.setRenderHint(QPainter::Antialiasing);
    c.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    if (calendario) {
        c.setBrush(Qt::white);
        // The half-pixel offsets put a one-pixel pen on the centre of the pixels, which keeps the
        // borders sharp although antialiasing is on.
        c.drawRect(QRectF(1.5, 3.5, lado - 3, lado - 5));
        c.setBrush(QColor(0xC0, 0x30, 0x30));
        c.drawRect(QRectF(1.5, 3.5, lado - 3, lado / 4.0));
        c.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        // Dots stand for the days, four pixels apart from half height down. With lado = 24 the
        // rows are y = 12, 16, 20 and the columns run from x = 4 to 20, all inside the border.
        for (int y = lado / 2; y < lado - 3; y += 4)
            for (int x = 4; x < lado - 3; x += 4) c.drawPoint(x, y);
    } else {
        // Later shapes cover earlier ones: body and tab first, then the white sheet, so that it
        // lies over the folder.
        c.setBrush(QColor(0xE8, 0xC0, 0x50));
        c.drawRect(QRectF(2.5, lado * 0.3, lado - 5, lado * 0.6));
        c.drawRect(QRectF(2.5, lado * 0.2, lado * 0.4, lado * 0.12));
        c.setBrush(Qt::white);
        c.drawRect(QRectF(lado * 0.3, lado * 0.1, lado * 0.45, lado * 0.5));
    }
    return p;
}

// lado comes in twips, the unit crear_control takes, but the drawing needs pixels, hence the px()
// call. A QLabel has no clicked signal of its own, so the constructor connects these pictures
// through al_pulsar.
QLabel* crear_imagen(QWidget* padre, const QString& nombre, bool calendario, int izquierda, int arriba, int lado)
{
    auto* l = crear_control<QLabel>(padre, nombre, izquierda, arriba, lado, lado);
    l->setPixmap(dibujo(calendario, px(lado)));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QLabel* etiqueta_derecha(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba,
                         int ancho)
{
    QLabel* l = crear_etiqueta(padre, nombre, titulo, izquierda, arriba, ancho, 285);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// No geometry is set here. The three tab pages are sized by the QTabWidget, but a frame placed
// directly on a page needs a colocar call afterwards.
QFrame* marco_blanco(QWidget* padre, const QString& nombre)
{
    auto* f = new QFrame(padre);
    f->setObjectName(nombre);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

// An option group with no option chosen.
template <size_t N>
void sin_opcion(const std::array<QRadioButton*, N>& grupo)
{
    // An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity is
    // lifted while the buttons are cleared and then put back. Without this the last choice would
    // survive. The first element must not be null.
    QButtonGroup* g = grupo[0]->group();
    if (g) g->setExclusive(false);
    for (QRadioButton* r : grupo) r->setChecked(false);
    if (g) g->setExclusive(true);
}

// The caption itself is the value that goes into the record, and an empty string means no choice.
// elegir_opcion compares against the same captions, so rewording one in the title tables stops
// values stored under the former wording from being selected.
template <size_t N>
QString opcion_elegida(const std::array<QRadioButton*, N>& grupo)
{
    for (QRadioButton* r : grupo)
        if (r->isChecked()) return r->text();
    return {};
}

// The option whose caption equals `valor`; none when no caption does.
template <size_t N>
void elegir_opcion(const std::array<QRadioButton*, N>& grupo, const QString& valor)
{
    // Clearing first matters when the card is refilled: a value that matches no caption must leave
    // the group empty, not showing the previous client's option. The comparison is exact,
    // including upper and lower case.
    sin_opcion(grupo);
    for (QRadioButton* r : grupo)
        if (r->text() == valor) r->setChecked(true);
}

// N is deduced from both the titles and the positions, so a list with one entry too few or too
// many does not compile. Objects are named by position, for example Nomina_0 and Nomina_1.
template <size_t N>
std::array<QRadioButton*, N> crear_opciones(QWidget* padre, const QString& nombre, const char* const (&titulos)[N],
                                            const std::array<QPoint, N>& sitios, int ancho)
{
    std::array<QRadioButton*, N> grupo{};
    // Each call makes its own group, so choices in one set do not disturb another set under the
    // same parent. The group is owned by padre and goes away with it.
    auto* botones = new QButtonGroup(padre);
    for (size_t i = 0; i < N; ++i) {
        grupo[i] = crear_control<QRadioButton>(padre, QStringLiteral("%1_%2").arg(nombre).arg(i), sitios[i].x(),
                                               sitios[i].y(), ancho, 285);
        grupo[i]->setText(QString::fromUtf8(titulos[i]));
        botones->addButton(grupo[i], int(i));
    }
    return grupo;
}

// The wishes block on the "Preferencias" tab, beside the calendar: the dates below
// the calendar, the property's rows on its right.
const PlanoDeseos PLANO_DESEOS = [] {
    // The lambda runs once, while the program's static objects are initialised, before main
    // creates the application. It may therefore hold only plain data such as rectangles and texts,
    // no widgets or pixmaps.
    PlanoDeseos p;
    p.rotulos_fechas = {{{"Label_Text_Fecha_Desde", QRect(75, 2760, 1500, 345)},
                         {"Label_Text_Fecha_Hasta", QRect(3270, 2760, 1500, 345)}}};
    p.fechas = {QRect(1575, 2715, 1650, 420), QRect(4770, 2715, 1650, 420)};
    p.restaurar = QRect(75, 3240, 1500, 400);
    const char* const rotulos[] = {"Label_Combo_Modo", "Label_Combo_Tipo",        "Label_Combo_Poblacion",
                                   "Label_Text_M2",    "Label_Text_Habitaciones", "Label_Text_Baños",
                                   "Label_Text_Precio"};
    // Names and rectangles are paired by position, so both follow the same seven rows. Rows are
    // 375 twips apart: the last, i = 6, starts at 120 + 6 * 375 = 2370, which leaves room for the
    // check boxes at 2805. The first three rows are combos and get the wider 3300.
    for (int i = 0; i < 7; ++i) {
        const int arriba = 120 + 375 * i;
        p.rotulos[i] = {rotulos[i], QRect(6600, arriba + 15, 1560, 285)};
        p.controles[i] = QRect(8280, arriba, i < 3 ? 3300 : 1500, 315);
    }
    p.casillas = {QRect(8280, 2805, 1000, 315), QRect(9360, 2805, 1300, 315), QRect(10740, 2805, 1300, 315)};
    p.buscar = QRect(8280, 3180, 2040, 460);
    p.fechas_destacadas = true;
    p.listas_del_programa = false;
    return p;
}();

void aviso_cliente_no_existe()
{
    mensaje(QStringLiteral("Ocurrió un Error: El cliente no existe, puede que haya sido eliminado anteriormente."),
            Botones::Aceptar, Icono::Informacion);
}

// Works on a copy of the widget's palette and changes just Base, the fill behind the text of an
// edit box, so its other colours stay as they are.
void fondo_base(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace

Ficha_Clientes::Ficha_Clientes(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Clientes"));
    ventana_fija(this, 14655, 8100 + ALTO_MENU);
    Menu = crear_barra_menu(this, ALTO_MENU);
    Cerrar = Menu->addAction(QStringLiteral("Cerrar"));
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    Añadir_Nuevo = Menu->addAction(QStringLiteral("Añadir Nuevo"));
    Añadir_Nuevo->setObjectName(QStringLiteral("Añadir_Nuevo"));
    // Starts hidden and appears after a new client has been stored; until then the card is already
    // an empty one.
    Añadir_Nuevo->setVisible(false);
    connect(Cerrar, &QAction::triggered, this, &Ficha_Clientes::Cerrar_Click);
    connect(Añadir_Nuevo, &QAction::triggered, this, &Ficha_Clientes::Añadir_Nuevo_Click);

    Contenido_Clientes = new QWidget(this);
    Contenido_Clientes->setObjectName(QStringLiteral("Contenido_Clientes_0"));
    Contenido_Clientes->setGeometry(0, px(ALTO_MENU), width(), px(8100));
    // Lets eventFilter see double clicks on the background of the card, which empty its boxes.
    Contenido_Clientes->installEventFilter(this);
    QWidget* c = Contenido_Clientes;

    Label6 = crear_etiqueta(c, QStringLiteral("Label6"), QStringLiteral("Datos del Cliente"), 0, 60, 14655, 330);
    Label6->setAlignment(Qt::AlignCenter);
    poner_negrita(Label6, 2);
    Picture_Documentos = crear_imagen(c, QStringLiteral("Picture_Documentos"), false, 13830, 60, 600);
    Picture_Documentos->setToolTip(QStringLiteral("Documentos del cliente"));

    // Upper block, in the order of its tab stops: left column, then right column.
    struct Caja {
        int indice;
        const char* titulo;
        int izquierda, arriba, ancho;
        bool negrita;
    };
    // indice is the fixed slot in Text_Cliente that filling, reading and Enter navigation use, so
    // it must not be renumbered when rows are reordered. The order of the rows decides the order
    // of creation, which Qt takes as the default tab order.
    const Caja cajas[] = {
        {9, "Fecha:", 3840, 435, 2000, false},     {0, "Nombre:", 3840, 795, 3330, true},
        {2, "Apellidos:", 3840, 1140, 3330, true}, {4, "Teléfono(s):", 3840, 1485, 3330, true},
        {6, "D.N.I:", 3840, 1815, 2000, false},    {1, "Dirección:", 8985, 435, 3360, false},
        {3, "Población:", 8985, 780, 2370, false}, {5, "Provincia:", 8985, 1125, 2370, false},
        {7, "C.P:", 8985, 1470, 1245, false},      {8, "E-Mail:", 8985, 1830, 3330, false},
    };
    for (const Caja& k : cajas) {
        // The caption starts 1500 to the left of its box and is 1440 wide, which leaves a gap of
        // 60: for a box at 3840 it runs from 2340 to 3780.
        Label_Cliente[k.indice] = etiqueta_derecha(c, QStringLiteral("Label_Cliente_%1").arg(k.indice),
                                                   QString::fromUtf8(k.titulo), k.izquierda - 1500, k.arriba + 15,
                                                   1440);
        if (k.negrita) poner_negrita(Label_Cliente[k.indice]);
        CajaTexto* e = crear_control<CajaTexto>(c, QStringLiteral("Text_Cliente_%1").arg(k.indice), k.izquierda,
                                                k.arriba, k.ancho, 315);
        poner_tope(e, 50);
        Text_Cliente[k.indice] = e;
        if (k.indice == 9)
            Picture_Calendario_Alta = crear_imagen(c, QStringLiteral("Picture_Calendario_Alta"), true, 5865, 375, 375);
    }
    Picture_Calendario_Alta->setToolTip(QStringLiteral("Fecha de alta"));

    L_Datos_Adicionales = crear_etiqueta(c, QStringLiteral("L_Datos_Adicionales"), QStringLiteral("Datos Adicionales"),
                                         0, 2250, 14655, 330);
    L_Datos_Adicionales->setAlignment(Qt::AlignCenter);
    poner_negrita(L_Datos_Adicionales, 2);

    SSTab = crear_control<QTabWidget>(c, QStringLiteral("SSTab"), 750, 2610, 12975, 4080);
    Frame_Datos = marco_blanco(SSTab, QStringLiteral("Frame_Datos"));
    Frame_Preferencias = marco_blanco(SSTab, QStringLiteral("Frame_Preferencias"));
    Frame_Observaciones = marco_blanco(SSTab, QStringLiteral("Frame_Observaciones"));
    SSTab->addTab(Frame_Datos, QStringLiteral("Datos Adicionales"));
    SSTab->addTab(Frame_Preferencias, QStringLiteral("Preferencias"));
    SSTab->addTab(Frame_Observaciones, QStringLiteral("Observaciones"));
    // These calls must come before the connections at the end of the constructor, which use
    // Text_Cuenta, Calendario and Text_Adicional_6; until the tabs are built those pointers have
    // nothing to point to.
    construir_datos_adicionales();
    construir_preferencias();
    Text_Observaciones = crear_control<CajaVariasLineas>(Frame_Observaciones, QStringLiteral("Text_Observaciones"), 120,
                                                         120, 12660, 3300);
    Text_Observaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Check_Desactivado = crear_casilla(c, QStringLiteral("Check_Desactivado"), QStringLiteral("Desactivado"), 750, 7020,
                                      1800, 420);
    poner_negrita(Check_Desactivado);
    // Navy with white text through the palette, not a style sheet: the box keeps its white square and
    // dark tick, which a style sheet would paint navy on navy.
    Check_Desactivado->setAutoFillBackground(true);
    QPalette paleta_desactivado = Check_Desactivado->palette();
    for (QPalette::ColorRole r : {QPalette::Window, QPalette::Button})
        paleta_desactivado.setColor(r, QColor(0, 0, 128));
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText})
        paleta_desactivado.setColor(r, Qt::white);
    paleta_desactivado.setColor(QPalette::Base, Qt::white);
    paleta_desactivado.setColor(QPalette::Text, Qt::black);
    Check_Desactivado->setPalette(paleta_desactivado);
    Command_Imprimir = crear_boton(c, QStringLiteral("Command_Imprimir"), QStringLiteral("Imprimir"), 8265, 6900, 1680,
                                   555);
    Boton_Guardar_Cliente = crear_boton(c, QStringLiteral("Boton_Guardar_Cliente"), QStringLiteral("Guardar"), 10005,
                                        6900, 1680, 555);
    // Modificar lies exactly on top of Guardar. modo_nuevo and modo_guardado show one and hide the
    // other, so any new mode has to keep that exchange.
    Modificar_Clientes = crear_boton(c, QStringLiteral("Modificar_Clientes"), QStringLiteral("Modificar"), 10005, 6900,
                                     1680, 555);
    Command_Eliminar = crear_boton(c, QStringLiteral("Command_Eliminar"), QStringLiteral("Eliminar"), 11745, 6900, 1680,
                                   555);
    for (QPushButton* b : {Command_Imprimir, Boton_Guardar_Cliente, Modificar_Clientes, Command_Eliminar})
        poner_negrita(b);
    Command_Eliminar->hide();
    Modificar_Clientes->hide();
    Picture_Documentos->hide();

    connect(Boton_Guardar_Cliente, &QPushButton::clicked, this, &Ficha_Clientes::Boton_Guardar_Cliente_Click);
    connect(Modificar_Clientes, &QPushButton::clicked, this, &Ficha_Clientes::Modificar_Clientes_Click);
    connect(Command_Eliminar, &QPushButton::clicked, this, &Ficha_Clientes::Command_Eliminar_Click);
    connect(Text_Cuenta, &QLineEdit::textChanged, this, &Ficha_Clientes::Text_Cuenta_Change);
    connect(Calendario, &QCalendarWidget::clicked, this, &Ficha_Clientes::Calendario_DateClick);
    connect(Command_Buscar, &QPushButton::clicked, this, &Ficha_Clientes::Command_Buscar_Click);
    connect(Command_Imprimir, &QPushButton::clicked, this, &Ficha_Clientes::Command_Imprimir_Click);
    al_pulsar(Picture_Calendario_Alta, [this] { Picture_Calendario_Alta_Click(); });
    al_pulsar(Picture_Calendario, [this] { Picture_Calendario_Click(); });
    al_pulsar(Picture_Documentos, [this] { Picture_Documentos_Click(); });
    Text_Adicional_6->installEventFilter(this);
}

void Ficha_Clientes::construir_datos_adicionales()
{
    QWidget* f = Frame_Datos;
    auto etiqueta = [&](int i, const char* titulo, int izquierda, int arriba, int ancho) {
        Label_Datos_Adicionales[i] = etiqueta_derecha(f, QStringLiteral("Label_Datos_Adicionales_%1").arg(i),
                                                      QString::fromUtf8(titulo), izquierda, arriba + 15, ancho);
    };
    // i chooses both the object name and the slot in Text_Adicional. Slot 6 is not filled by any
    // call: that field is the multi-line Text_Adicional_6, so loops over the array must allow for
    // it.
    auto caja = [&](int i, int izquierda, int arriba, int ancho) {
        CajaTexto* e = crear_control<CajaTexto>(f, QStringLiteral("Text_Adicional_%1").arg(i), izquierda, arriba, ancho,
                                                315);
        poner_tope(e, 50);
        Text_Adicional[i] = e;
    };

    // Left column.
    etiqueta(0, "Fecha de Nacimiento:", 30, 150, 2010);
    caja(0, 2100, 150, 1500);
    Picture_Calendario = crear_imagen(f, QStringLiteral("Picture_Calendario"), true, 3660, 120, 375);
    Picture_Calendario->setToolTip(QStringLiteral("Fecha de nacimiento"));
    etiqueta(1, "Nacionalidad:", 30, 510, 2010);
    caja(1, 2100, 510, 2460);
    etiqueta(2, "Estado Civil:", 30, 870, 2010);
    Estado_Civil = crear_opciones(
        f, QStringLiteral("Estado_Civil"), TITULOS_ESTADO_CIVIL,
        std::array<QPoint, 4>{QPoint(2100, 870), QPoint(3450, 870), QPoint(2100, 1170), QPoint(3450, 1170)}, 1500);
    etiqueta(3, "Mascota(s):", 30, 1530, 2010);
    caja(7, 2100, 1530, 2460);

    // Middle column.
    etiqueta(4, "Trabajo Actual:", 4740, 150, 1560);
    caja(3, 6360, 150, 1980);
    etiqueta(5, "Hijo(s):", 30, 1890, 2010);
    caja(2, 2100, 1890, 600);
    Text_Adicional[2]->setAlignment(Qt::AlignCenter);
    etiqueta(6, "Nomina:", 4740, 510, 1560);
    // Positions of the options are relative to this frame, not to the tab. The frame is at 480 and
    // the options at 30 inside it, which puts them at 510, level with their caption's row.
    Frame_Nomina = marco_blanco(f, QStringLiteral("Frame_Nomina"));
    colocar(Frame_Nomina, 6360, 480, 1980, 345);
    Nomina = crear_opciones(Frame_Nomina, QStringLiteral("Nomina"), TITULOS_NOMINA,
                            std::array<QPoint, 2>{QPoint(0, 30), QPoint(900, 30)}, 900);
    etiqueta(7, "Sueldo:", 4740, 870, 1560);
    caja(4, 6360, 870, 1980);
    etiqueta(8, "Antigüedad:", 4740, 1230, 1560);
    Frame_Antiguedad = marco_blanco(f, QStringLiteral("Frame_Antiguedad"));
    colocar(Frame_Antiguedad, 6360, 1200, 1980, 945);
    Antiguedad = crear_opciones(Frame_Antiguedad, QStringLiteral("Antiguedad"), TITULOS_ANTIGUEDAD,
                                std::array<QPoint, 3>{QPoint(0, 30), QPoint(0, 330), QPoint(0, 630)}, 1980);
    etiqueta(9, "Sueldo Adicional:", 4740, 2250, 1560);
    caja(5, 6360, 2250, 1980);
    etiqueta(10, "Motivo:", 30, 2250, 2010);
    Text_Adicional_6 = crear_control<CajaVariasLineas>(f, QStringLiteral("Text_Adicional_6"), 2100, 2250, 2460, 1020);
    Text_Adicional_6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Bank data.
    Frame_Banco = crear_control<QGroupBox>(f, QStringLiteral("Frame_Banco"), 8580, 90, 4200, 2055);
    Frame_Banco->setTitle(QStringLiteral("Datos Bancarios"));
    etiqueta_derecha(Frame_Banco, QStringLiteral("Label_Banco"), QStringLiteral("Banco:"), 60, 405, 660);
    Text_Banco = crear_control<CajaTexto>(Frame_Banco, QStringLiteral("Text_Banco"), 780, 390, 3240, 315);
    etiqueta_derecha(Frame_Banco, QStringLiteral("Label_BIC"), QStringLiteral("BIC:"), 60, 825, 660);
    Text_BIC = crear_control<CajaTexto>(Frame_Banco, QStringLiteral("Text_BIC"), 780, 810, 1800, 315);
    etiqueta_derecha(Frame_Banco, QStringLiteral("Label_IBAN"), QStringLiteral("IBAN:"), 60, 1245, 660);
    Text_Cuenta = crear_control<CajaTexto>(Frame_Banco, QStringLiteral("Text_Cuenta"), 780, 1230, 2880, 315);
    Label_Contador = crear_etiqueta(Frame_Banco, QStringLiteral("Label_Contador"), QStringLiteral("0"), 3720, 1245, 420,
                                    285);
    poner_negrita(Label_Contador);
    Check_PagoRecibo = crear_casilla(f, QStringLiteral("Check_PagoRecibo"),
                                     QStringLiteral("El cliente abona el alquiler mediante recibo bancario."), 4740,
                                     2760, 8040, 315);
}

void Ficha_Clientes::construir_preferencias()
{
    QWidget* f = Frame_Preferencias;
    Calendario = crear_control<QCalendarWidget>(f, QStringLiteral("Calendario"), 75, 120, 6270, 2520);
    Calendario->setFirstDayOfWeek(Qt::Monday);
    Calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    crear_deseos(f, PLANO_DESEOS);
}

// --- load and activation ---------------------------------------------------------

void Ficha_Clientes::cargar()
{
    // The account box keeps its own colour (light green for a full IBAN), not the focus
    // colours; the multi-line Motivo box has them as the one-line boxes do.
    color_de_foco(Text_Cuenta, false);
    color_de_foco(Text_Adicional_6, true);
    colorear_ficha_cliente();
    preparar_ficha_cliente();
}

void Ficha_Clientes::activar() { Text_Cliente[0]->setFocus(); }

void Ficha_Clientes::colorear_ficha_cliente()
{
    colorear_calendario(Calendario);
    // The element type is spelled out because the list mixes several widget classes, from which a
    // common pointer type cannot be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Contenido_Clientes, SSTab, Frame_Preferencias, Frame_Datos,
                                                      Frame_Observaciones, Frame_Nomina, Frame_Antiguedad, Check_Aire,
                                                      Check_Terraza, Check_Garaje, Check_PagoRecibo})
        colorear_fondo(w, g_paleta.color_fondo);
    for (QRadioButton* r : Estado_Civil) colorear_fondo(r, g_paleta.color_fondo);
    for (QRadioButton* r : Nomina) colorear_fondo(r, g_paleta.color_fondo);
    for (QRadioButton* r : Antiguedad) colorear_fondo(r, g_paleta.color_fondo);
    colorear_fondo(Boton_Guardar_Cliente, g_paleta.color_resalte);
    colorear_fondo(Modificar_Clientes, g_paleta.color_resalte);
    colorear_fondo(Command_Imprimir, g_paleta.color_fila_impar);
    colorear_fondo(Command_Restaurar, g_paleta.color_fila_impar);
    colorear_fondo(Command_Buscar, g_paleta.color_fila_impar);
    colorear_fondo(Command_Eliminar, g_paleta.color_borrar);
    // With no letter colour configured the labels keep the colour they already have.
    if (!g_paleta.color_letra.isEmpty()) {
        for (QLabel* l : {Label6, L_Datos_Adicionales}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, color_de(g_paleta.color_letra));
            l->setPalette(p);
        }
    }
}

// Last part of the load step, and it leaves the card ready for a new client: buttons in their
// new-client state, lists filled, boxes emptied and no Desactivado box, which is for stored
// clients. Since it empties boxes, it has to run before mostrar_cliente fills them.
void Ficha_Clientes::preparar_ficha_cliente()
{
    Check_Desactivado->hide();
    modo_nuevo();
    rellenar_listas_deseos();
    preparar_calendario(QDate::currentDate());
    if (!g_paleta.color_letra.isEmpty()) {
        const QColor letra = color_de(g_paleta.color_letra);
        auto pintar = [&](QLabel* l) {
            if (!l) return;
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, letra);
            l->setPalette(p);
        };
        for (int i = 0; i <= 9; ++i) pintar(Label_Datos_Adicionales[i]);
        for (QLabel* l : Label_Cliente) pintar(l);
    }
    limpiar_ficha_cliente();
    if (!g_paleta.color_resalte.isEmpty()) fondo_base(Text_Cliente[0], color_de(g_paleta.color_resalte));
    colorear_fondo(Frame_Banco, g_paleta.color_fondo);
}

void Ficha_Clientes::preparar_calendario(const QDate& hoy)
{
    // Selects the same day one month ahead: 10 March asks for month 4, day 10. In December the
    // month passed is 13, and on 31 January the request is day 31 of month 2, so this relies on
    // fecha_serie to turn such values into a real date.
    Calendario->setSelectedDate(fecha_serie(hoy.year(), hoy.month() + 1, hoy.day()));
}

// Narrower than borrar_campos_cliente: e-mail, registration date, notes and wishes are left alone.
// It serves the load step, when no client has been shown yet.
void Ficha_Clientes::limpiar_ficha_cliente()
{
    for (int i = 0; i <= 7; ++i) Text_Cliente[i]->clear();
    for (int i = 0; i <= 5; ++i) Text_Adicional[i]->clear();
    Text_Adicional_6->clear();
    sin_opcion(Estado_Civil);
    sin_opcion(Nomina);
    sin_opcion(Antiguedad);
}

// Empties what the user types about a client but leaves the registration date, the bank data and
// id_cliente. A caller that wants a blank card also calls vaciar_banco, and one that wants a new
// client must clear the id itself, as Añadir_Nuevo_Click does.
void Ficha_Clientes::borrar_campos_cliente()
{
    for (int i = 0; i <= 8; ++i) Text_Cliente[i]->clear();
    // The test skips slot 6, which has no one-line box; its text is emptied separately below.
    for (CajaTexto* e : Text_Adicional)
        if (e) e->clear();
    Text_Adicional_6->clear();
    sin_opcion(Estado_Civil);
    sin_opcion(Nomina);
    sin_opcion(Antiguedad);
    Text_Observaciones->clear();
    Check_Desactivado->setChecked(false);
    poner_deseos({});
}

void Ficha_Clientes::vaciar_banco()
{
    Text_Banco->clear();
    Text_BIC->clear();
    Text_Cuenta->clear();
    // Forgotten together with the box, so that the former client's account is not later taken for
    // one left untouched.
    cuenta_mostrada.clear();
    // Text_Cuenta_Change paints the box green but has no step that removes the colour, so the
    // default palette is put back here.
    Text_Cuenta->setPalette(QPalette());
    Check_PagoRecibo->setChecked(false);
}

// Leaves the documents picture as it is: the constructor hides it at first and Añadir_Nuevo_Click
// hides it when leaving a stored client.
void Ficha_Clientes::modo_nuevo()
{
    Boton_Guardar_Cliente->show();
    Modificar_Clientes->hide();
    Command_Imprimir->hide();
    Command_Eliminar->hide();
}

// Requires id_cliente to be set, since the buttons and the picture it reveals act on that id.
void Ficha_Clientes::modo_guardado()
{
    Boton_Guardar_Cliente->hide();
    Modificar_Clientes->show();
    Command_Imprimir->show();
    Command_Eliminar->show();
    Picture_Documentos->show();
}

// --- filling and reading the card -------------------------------------------------

void Ficha_Clientes::mostrar_cliente(const Cliente& k)
{
    // From here on the card stands for this client: modifying, deleting, printing and the
    // documents all take their id from this field, and cliente_de_ficha starts comparing against
    // the texts shown.
    id_cliente = QString::number(k.id);
    Boton_Guardar_Cliente->hide();
    Text_Cliente[0]->setText(k.nombre);
    Text_Cliente[1]->setText(k.direccion);
    Text_Cliente[2]->setText(k.apellidos);
    Text_Cliente[3]->setText(k.poblacion);
    Text_Cliente[4]->setText(k.telefono);
    Text_Cliente[5]->setText(k.provincia);
    Text_Cliente[6]->setText(k.dni);
    Text_Cliente[7]->setText(k.codigo_postal);
    Text_Cliente[8]->setText(k.email);
    Text_Cliente[9]->setText(formato_fecha(k.fecha));
    // Taken from the box, not from k.fecha, so that the later comparison is between two texts in
    // the same format.
    fecha_mostrada = Text_Cliente[9]->text();
    Text_Adicional[0]->setText(k.fecha_nac);
    Text_Adicional[1]->setText(k.nacionalidad);
    Text_Banco->setText(k.banco);
    // The stored BIC first: the account's change step fills it only when it is empty.
    Text_BIC->setText(k.bic);
    Text_Cuenta->setPalette(QPalette()); // a card refilled in place drops the former client's green
    Text_Cuenta->setText(k.cuenta);
    // Holds the account exactly as stored, blanks included, because cliente_de_ficha returns this
    // value when the box has not been edited.
    cuenta_mostrada = k.cuenta;
    // setText emits textChanged only when the text differs. If two clients shown in a row have the
    // same account there is no signal, so the step is run by hand to bring back the green removed
    // above.
    Text_Cuenta_Change();
    Check_PagoRecibo->setChecked(k.pago_recibo);
    elegir_opcion(Estado_Civil, k.estado_civil);
    Text_Adicional[2]->setText(k.hijos);
    Text_Adicional[3]->setText(k.trabajo_actual);
    elegir_opcion(Nomina, k.nomina);
    Text_Adicional[4]->setText(k.sueldo);
    elegir_opcion(Antiguedad, k.antiguedad);
    Text_Adicional[5]->setText(k.sueldo_adicional);
    Text_Adicional_6->setPlainText(k.motivo);
    Check_Desactivado->show();
    Check_Desactivado->setChecked(k.desactivado);
    poner_deseos(deseos_de_cliente(k));
    Text_Observaciones->setPlainText(k.notas);
    Añadir_Nuevo->setVisible(false);
    modo_guardado();
}

Cliente Ficha_Clientes::cliente_de_ficha() const
{
    Cliente k;
    // An empty box gives an invalid date. It is left that way in the record, and the save handlers
    // send today's date along with it.
    k.fecha = leer_fecha(Text_Cliente[9]->text());
    // True just for a stored client whose date box still reads as it was shown. For a new client
    // id_cliente is empty, so the date counts as entered even if the text happens to match.
    k.conservar_fecha = !id_cliente.isEmpty() && Text_Cliente[9]->text() == fecha_mostrada;
    k.nombre = Text_Cliente[0]->text();
    k.direccion = Text_Cliente[1]->text();
    k.apellidos = Text_Cliente[2]->text();
    k.poblacion = Text_Cliente[3]->text();
    k.telefono = Text_Cliente[4]->text();
    k.provincia = Text_Cliente[5]->text();
    k.dni = Text_Cliente[6]->text();
    k.codigo_postal = Text_Cliente[7]->text();
    k.email = Text_Cliente[8]->text();
    k.fecha_nac = Text_Adicional[0]->text();
    k.nacionalidad = Text_Adicional[1]->text();
    k.banco = Text_Banco->text();
    // A stored account left alone stays as stored, blanks and all; one the user changed
    // is stored compact.
    k.cuenta = !id_cliente.isEmpty() && Text_Cuenta->text() == cuenta_mostrada ? cuenta_mostrada
                                                                               : iban_compacto(Text_Cuenta->text());
    k.bic = Text_BIC->text();
    k.pago_recibo = Check_PagoRecibo->isChecked();
    k.estado_civil = opcion_elegida(Estado_Civil);
    k.hijos = Text_Adicional[2]->text();
    k.trabajo_actual = Text_Adicional[3]->text();
    k.nomina = opcion_elegida(Nomina);
    k.sueldo = Text_Adicional[4]->text();
    k.antiguedad = opcion_elegida(Antiguedad);
    k.sueldo_adicional = Text_Adicional[5]->text();
    k.motivo = Text_Adicional_6->toPlainText();
    k.notas = Text_Observaciones->toPlainText();
    k.desactivado = Check_Desactivado->isChecked();
    poner_deseos_en_cliente(k, deseos_de_controles());
    return k;
}

// --- saving and deleting -------------------------------------------------------------

bool Ficha_Clientes::fecha_alta_valida()
{
    // An empty box takes today; a typed text that is no date is refused, never replaced.
    const QString texto = Text_Cliente[9]->text();
    if (texto.trimmed().isEmpty() || leer_fecha(texto).isValid()) return true;
    mensaje(QStringLiteral("La fecha de alta del cliente no es válida."), Botones::Aceptar, Icono::Critico);
    Text_Cliente[9]->setFocus();
    return false;
}

// Checks run in order and stop at the first failure, so the user gets one message at a time. Both
// save handlers call it before reading the card, which is why cliente_de_ficha does no checking of
// its own.
bool Ficha_Clientes::cliente_valido()
{
    // A name of blanks is as missing as an empty one.
    if (Text_Cliente[0]->text().trimmed().isEmpty()) {
        mensaje(QStringLiteral("Es necesario indicar el nombre para almacenar el cliente."), Botones::Aceptar,
                Icono::Critico);
        return false;
    }
    if (Text_Cliente[2]->text().trimmed().isEmpty()) {
        mensaje(QStringLiteral("Es necesario indicar los apellidos."), Botones::Aceptar, Icono::Critico);
        return false;
    }
    return fecha_alta_valida();
}

void Ficha_Clientes::Boton_Guardar_Cliente_Click()
{
    if (!cliente_valido()) return;
    // The record is read once and used to the end, so the messages and the shared name speak of
    // what was sent to be stored.
    const Cliente k = cliente_de_ficha();
    const QDate hoy = QDate::currentDate();
    Alta alta;
    // A database error leaves before any box, id or shared field changes, so the typed data is
    // still there for another attempt. The same holds for a duplicate below.
    try {
        alta = guardar_aparte([&] { return anadir_cliente(k, hoy); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (alta.resultado == ResultadoAlta::Duplicado) {
        mensaje(QStringLiteral("Ya existe un cliente con el nombre y apellidos: ") + k.nombre_completo()
                    + QStringLiteral(" no es posible añadir otro cliente, con los mismos datos."),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    const QString id = QString::number(alta.id);
    bool otro = false;
    // With the mark present the card was opened from the search window, which expects one client
    // back, so the question about adding another is not asked. The test must come before the
    // shared name is overwritten at the end, because that write removes the mark.
    if (g_clientes.nombre_cliente_preseleccionado == MARCA_CLIENTE_NUEVO) {
        mensaje(QStringLiteral(
                    "El cliente ha sido añadido correctamente. Cierre la pantalla para poder seleccionarlo."),
                Botones::Aceptar, Icono::Informacion);
    } else {
        otro = mensaje(QStringLiteral("El cliente ha sido añadido correctamente ¿Desea Añadir otro Cliente?"),
                       Botones::SiNo)
               == Respuesta::Si;
    }
    if (otro) {
        // The card stays in its new-client state. The registration date is not cleared, so the
        // next client starts with the date text used for this one.
        borrar_campos_cliente();
        vaciar_banco();
    } else {
        Añadir_Nuevo->setVisible(true);
        // The card now shows the stored row, registration date included.
        Text_Cliente[9]->setText(formato_fecha(k.fecha.isValid() ? k.fecha : hoy));
        fecha_mostrada = Text_Cliente[9]->text();
        // Turns the card into that of a stored client, so a further change goes through Modificar
        // and does not add a second row.
        id_cliente = id;
        g_clientes.id_cliente_seleccionado = id;
        g_clientes.id_cliente_actual = id;
        modo_guardado();
    }
    // The client just added, whatever the boxes hold now.
    g_clientes.nombre_cliente_preseleccionado = k.nombre_completo();
    g_clientes.id_cliente_preseleccionado = id;
}

void Ficha_Clientes::Modificar_Clientes_Click()
{
    bool ok = false;
    const qint64 id = id_cliente.toLongLong(&ok);
    if (!cliente_valido()) return;
    const Cliente k = cliente_de_ficha();
    const QDate hoy = QDate::currentDate();
    try {
        // The order of the test matters: an id that is no number never reaches the database. That
        // case and a false result from modificar_cliente, when there is no such client, end in the
        // same notice.
        if (!ok || !guardar_aparte([&] { return modificar_cliente(id, k, hoy); })) {
            aviso_cliente_no_existe();
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    // The card shows the stored date, as after Guardar.
    if (!k.conservar_fecha) {
        Text_Cliente[9]->setText(formato_fecha(k.fecha.isValid() ? k.fecha : hoy));
        fecha_mostrada = Text_Cliente[9]->text();
    }
    mensaje(QStringLiteral("El cliente se modificó correctamente"), Botones::Aceptar, Icono::Informacion);
}

void Ficha_Clientes::Command_Eliminar_Click()
{
    // Checked before the confirmation, so the user is not asked about a deletion that has no
    // client to act on.
    if (id_cliente.isEmpty()) {
        mensaje(QStringLiteral("Imposible eliminar el cliente, no se ha encontrado el identificador"), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    if (mensaje(QStringLiteral("¿Está seguro que desea eliminar el cliente? No podrá recuperarlo en un futuro."),
                Botones::SiNo)
        != Respuesta::Si)
        return;
    bool ok = false;
    const qint64 id = id_cliente.toLongLong(&ok);
    try {
        if (!ok || !guardar_aparte([id] { return eliminar_cliente(id); })) {
            aviso_cliente_no_existe();
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    mensaje(QStringLiteral("El cliente ha sido eliminado correctamente."), Botones::Aceptar, Icono::Informacion);
    // The buttons return to their new-client state while the boxes stay filled with the deleted
    // client's data.
    Boton_Guardar_Cliente->show();
    Modificar_Clientes->hide();
    Command_Imprimir->hide();
    Command_Eliminar->hide();
}

void Ficha_Clientes::Añadir_Nuevo_Click()
{
    if (mensaje(QStringLiteral("¿Está seguro que desea añadir un nuevo cliente?"), Botones::SiNo) == Respuesta::Si) {
        borrar_campos_cliente();
        vaciar_banco();
        modo_nuevo();
        Picture_Documentos->hide();
        // With the id empty the next save counts as a new client: date and account are no longer
        // compared with the earlier ones, and deleting, printing or opening documents finds
        // nothing to act on.
        id_cliente.clear();
        g_clientes.id_cliente_seleccionado.clear();
    }
    // Done for either answer, so the entry goes away even after a No; storing another new client
    // brings it back.
    Añadir_Nuevo->setVisible(false);
}

void Ficha_Clientes::Cerrar_Click() { close(); }

// --- account, dates and wishes ---------------------------------------------------------

void Ficha_Clientes::Text_Cuenta_Change()
{
    // The counter shows the length of the compact form, not of the typed text. A Spanish IBAN has
    // 24 characters, so just that length gets the green fill and the BIC lookup.
    const QString cuenta = iban_compacto(Text_Cuenta->text());
    Label_Contador->setText(QString::number(cuenta.size()));
    if (cuenta.size() != 24) return;
    fondo_base(Text_Cuenta, VERDE_CUENTA);
    // Fills an empty BIC box only, so a code that was typed or stored is not replaced by the
    // derived one.
    if (Text_BIC->text().isEmpty()) Text_BIC->setText(sacar_bic(cuenta));
}

// Enter in the account box. Twenty characters are a Spanish account number without its IBAN
// prefix; any other length just moves the focus on. After a Yes, a prefix of four characters makes
// 4 + 20 = 24, and setText triggers Text_Cuenta_Change, which colours the box and looks up the
// BIC.
void Ficha_Clientes::Text_Cuenta_Enter()
{
    const QString cuenta = iban_compacto(Text_Cuenta->text());
    if (cuenta.size() != 20) {
        focusNextChild();
        return;
    }
    if (mensaje(QStringLiteral("El número de cuenta tiene 20 dígitos, ¿Desea calcular el Código IBAN?"), Botones::SiNo)
        == Respuesta::Si)
        Text_Cuenta->setText(calcular_iban(cuenta) + cuenta);
}

void Ficha_Clientes::Calendario_DateClick(const QDate& dia)
{
    // The first click fills the start date and the second the end date. Once both boxes hold valid
    // dates further clicks change nothing; a box has to be emptied first. Text that is not a date
    // counts as empty and is overwritten.
    if (!leer_fecha(Text_Fecha_Desde->text()).isValid()) Text_Fecha_Desde->setText(formato_fecha(dia));
    else if (!leer_fecha(Text_Fecha_Hasta->text()).isValid()) Text_Fecha_Hasta->setText(formato_fecha(dia));
}

void Ficha_Clientes::Command_Buscar_Click()
{
    if (!leer_fecha(Text_Fecha_Desde->text()).isValid() || !leer_fecha(Text_Fecha_Hasta->text()).isValid()) {
        mensaje(QStringLiteral("Para realizar una búsqueda debe indicar las fechas"), Botones::Aceptar, Icono::Critico);
        return;
    }
    // d is a working copy of the controls that the finder may alter; the card itself changes when
    // the call has returned.
    DeseosCliente d = deseos_de_controles();
    abrir_buscador_cliente(d, this);
    // What the user changed in the finder becomes the card's wishes (saved with the card).
    poner_deseos(d);
}

// The sheet and the documents are the card's own stored client's.
void Ficha_Clientes::Command_Imprimir_Click()
{
    // toLongLong gives 0 for an empty or non-numeric text, so this one test covers a card without
    // a stored client.
    const qint64 id = id_cliente.toLongLong();
    if (id > 0) imprimir_ficha_cliente(id, this);
}

void Ficha_Clientes::Picture_Documentos_Click()
{
    const qint64 id = id_cliente.toLongLong();
    if (id > 0) abrir_documentos_cliente(id, this);
}

// The card activates again when the date picker it opened closes.
void Ficha_Clientes::Picture_Calendario_Alta_Click()
{
    // activar then puts the focus in the name box, not back in the date box.
    elegir_fecha(Text_Cliente[9]);
    activar();
}

void Ficha_Clientes::Picture_Calendario_Click()
{
    elegir_fecha(Text_Adicional[0]);
    activar();
}

// --- keys and clicks -------------------------------------------------------------------------

QWidget* Ficha_Clientes::siguiente_con_enter(QWidget* desde) const
{
    // The result has three meanings: a widget is where the focus goes, the card itself means that
    // Enter is used up without moving, and nullptr means that the key is not handled here. From
    // the postcode, box 7, Enter jumps to the additional data, so the e-mail is not on that path.
    for (int i = 0; i <= 9; ++i) {
        if (desde != Text_Cliente[i]) continue;
        if (i == 7) return Text_Adicional[0];
        if (i == 9) return const_cast<Ficha_Clientes*>(this); // no box 10: Enter stays here
        return Text_Cliente[i + 1];
    }
    // Hides the gap in the array: index 6 stands for the multi-line box, so the loop below does
    // not compare against the unfilled slot.
    auto adicional = [&](int i) -> QWidget* {
        return i == 6 ? static_cast<QWidget*>(Text_Adicional_6) : Text_Adicional[i];
    };
    for (int i = 0; i <= 7; ++i) {
        if (desde != adicional(i)) continue;
        // The option groups are stops between boxes. From box 0 the path is 0, 1, marital status,
        // 2, 3, payroll, 4, seniority, 5, 6, 7, where it ends; the loops below lead from any
        // option of a group to the box that follows.
        switch (i) {
        case 1: return Estado_Civil[0];
        case 3: return Nomina[0];
        case 4: return Antiguedad[0];
        case 7: return const_cast<Ficha_Clientes*>(this);
        default: return adicional(i + 1);
        }
    }
    for (QRadioButton* r : Estado_Civil)
        if (desde == r) return Text_Adicional[2];
    for (QRadioButton* r : Nomina)
        if (desde == r) return Text_Adicional[4];
    for (QRadioButton* r : Antiguedad)
        if (desde == r) return Text_Adicional[5];
    return nullptr;
}

// Qt reports the main key as Key_Return and the keypad one as Key_Enter, so both are accepted. The
// account box is tested first because siguiente_con_enter does not know it. Keys not used here go
// on to Pantalla.
void Ficha_Clientes::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter) {
        QWidget* foco = QApplication::focusWidget();
        if (foco == Text_Cuenta) {
            Text_Cuenta_Enter();
            return;
        }
        if (QWidget* destino = siguiente_con_enter(foco)) {
            if (destino != this) destino->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    Pantalla::keyPressEvent(e);
}

bool Ficha_Clientes::eventFilter(QObject* objeto, QEvent* e)
{
    // A multi-line box would take Enter as a line break and the key would not reach keyPressEvent.
    // The filter sees it first, moves on to box 7, and returns true so that no break is inserted.
    if (objeto == Text_Adicional_6) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                Text_Adicional[7]->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    } else if (objeto == Contenido_Clientes && e->type() == QEvent::MouseButtonDblClick) {
        // Empties the same fields as borrar_campos_cliente does elsewhere; id_cliente and the bank
        // data remain.
        borrar_campos_cliente();
        return true;
    }
    return Pantalla::eventFilter(objeto, e);
}

namespace {

// Shows the card modally over `padre`; once it is closed it is unloaded, so the next
// opening loads it afresh.
void mostrar_ficha(Ficha_Clientes& ficha, QWidget* padre)
{
    // Set before the modal call, so that code running meanwhile can tell that the card is already
    // open. It is not reset because the card is deleted right after closing; the caller must not
    // use its reference once this function returns.
    ficha.en_pantalla = true;
    mostrar_pantalla<Ficha_Clientes>(padre);
    delete ranura_pantalla<Ficha_Clientes>().data();
}

// The card of the client `id` (none: no such client); `id_texto` is what
// id_cliente_actual takes when the card opens.
void abrir_ficha_de(std::optional<qint64> id, const QString& id_texto)
{

    std::optional<Cliente> cliente;
    try {
        // Without an id the read is skipped and cliente stays empty, which leads to the same
        // notice as a client that no longer exists. The id is captured by value, so the lambda
        // does not depend on the optional.
        if (id) cliente = leer_aparte([i = *id] { return leer_cliente(i); });
    } catch (const ErrorBD& e) {
        // A failed read is not a client that is gone: its reason is said.
        mostrar_error(e);
        return;
    }
    if (!cliente) {
        mensaje(QStringLiteral("No se ha podido encontrar la ficha del Cliente. Puede que haya sido eliminado"),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    // Worked out before pantalla() is called, since that call may create the card. existe is
    // tested first so that the slot is not dereferenced when it holds no card.
    const bool abierta = existe<Ficha_Clientes>() && ranura_pantalla<Ficha_Clientes>()->en_pantalla;
    Ficha_Clientes& ficha = pantalla<Ficha_Clientes>();
    ficha.entrar(); // its load step first: it would empty what is filled now
    ficha.mostrar_cliente(*cliente);
    g_clientes.id_cliente_actual = id_texto;
    // Already on screen beneath the caller: refilled in place, not shown a second time.
    if (!abierta) mostrar_ficha(ficha, nullptr);
}

} // namespace

void ver_ficha_cliente(qint64 id)
{
    // The selected id changes before the read, so it stays set even if the client is not found;
    // id_cliente_actual changes just when the card is filled.
    g_clientes.id_cliente_seleccionado = QString::number(id);
    abrir_ficha_de(std::optional<qint64>(id), g_clientes.id_cliente_seleccionado);
}

void ver_ficha_cliente(const QString& id)
{
    g_clientes.id_cliente_seleccionado = id;
    // This literal text would fail the conversion below and be reported as a deleted client; the
    // separate message asks the user to select again.
    if (id == QStringLiteral("id_cliente")) {
        mensaje(QStringLiteral("No ha sido posible acceder a la ficha del cliente, vuelva a seleccionarlo."),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    bool ok = false;
    // Blanks around the number are accepted: " 25 " opens client 25, while the shared fields keep
    // the text as it was passed. Text that is no number becomes an absent id.
    const qint64 numero = id.trimmed().toLongLong(&ok);
    abrir_ficha_de(ok ? std::optional<qint64>(numero) : std::nullopt, id);
}

void abrir_ficha_cliente_nueva(QWidget* padre)
{
    Ficha_Clientes& ficha = pantalla<Ficha_Clientes>();
    // A card already on screen is left untouched, with whatever client it shows. Nothing is
    // returned, so Command_Nuevo_Click learns the outcome from the mark in g_clientes.
    if (ficha.en_pantalla) return;
    mostrar_ficha(ficha, padre);
}

} // namespace velmora
