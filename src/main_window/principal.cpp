/*
 * Builds the main window and carries it from start-up to closing. The constructor creates the
 * controls and menus; iniciar then reads the settings, opens the database and fills the day panel,
 * and returns false when the program has to end. The places live in medidas, in twips: a resize
 * passes them through recolocar, and aplicar_medidas copies them to the widgets in pixels.
 * Resizes, focus changes, tips and the grid's right button all come through the one eventFilter.
 * terminado_ marks the program as ended, after which closeEvent asks nothing more.
 */
#include "main_window/principal.h"

#include "core/cargando.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lista.h"
#include "core/pantalla.h"
#include "data/meses.h"
#include "data/paleta.h"
#include "data/valores_programa.h"
#include "main_window/arranque.h"
#include "main_window/cierre.h"
#include "main_window/iconos.h"
#include "main_window/pantallas_programa.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>

namespace velmora {

namespace {

QFont fuente(const QString& familia, double puntos, bool negrita = false)
{
    QFont f(familia);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

void colorear(QWidget* w, const QString& color, QPalette::ColorRole papel = QPalette::Window)
{
    QPalette p = w->palette();
    p.setColor(papel, color_de(color));
    w->setPalette(p);
    // A plain child widget paints no background of its own unless auto-fill is on. For other
    // roles, such as the Base of an edit box, the widget already paints with that colour itself.
    if (papel == QPalette::Window) w->setAutoFillBackground(true);
}

void color_letra(QWidget* w, const QString& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color_de(color));
    w->setPalette(p);
}

QLabel* insignia(QWidget* padre, const QString& nombre)
{
    auto* l = new QLabel(QStringLiteral("1"), padre);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(fuente(QStringLiteral("Verdana"), 9.75, true));
    l->setFrameShape(QFrame::Box);
    l->setStyleSheet(QStringLiteral("QLabel { background-color: red; color: white; border: 1px solid black; }"));
    // Hidden explicitly, so that showing the parent does not bring the badge up with it.
    l->hide();
    return l;
}

// A badge is at least as wide as three figures ("487"), whatever its place says.
void ensanchar_insignia(QLabel* l)
{
    // Measured in the badge's own font, with both frame sides and 4 px of air added. Call it after
    // setFont and setGeometry: an earlier call would measure the wrong font, or have its width
    // overwritten.
    const int tres = l->fontMetrics().horizontalAdvance(QStringLiteral("888")) + 2 * l->frameWidth() + 4;
    if (l->width() < tres) l->resize(tres, l->height());
}

QRect en_px(const QRect& twips)
{
    // Works from width and height, not from the right and bottom edges, because QRect::right() is
    // left + width - 1 and would lose a unit.
    return QRect(px(twips.left()), px(twips.top()), px(twips.width()), px(twips.height()));
}

// The order must be that of PuestoBarra, since aplicar_medidas gives name i the place i. The same
// texts are the object names, the keys of barra and the names imagen_barra draws by, so a change
// here has to be made in those places too.
const char* const nombres_barra[PUESTOS_BARRA] = {
    "Picture_Casas",    "Picture_BuscarCasas",  "Picture_VerDisponibles", "Picture_Alquilar", "Picture_EntradasSalidas",
    "Picture_Clientes", "Picture_Ver_Clientes", "Picture_Avisos",         "Picture_Citas",    "Picture_Buscar_Citas"};

} // namespace

Principal::Principal(QWidget* padre) : QMainWindow(padre)
{
    setObjectName(QStringLiteral("Principal"));
    setWindowTitle(QStringLiteral("Software para la Velmora Inmobiliarios"));
    // Has to be filled before crear_controles, whose last step puts the controls in these places.
    medidas = medidas_diseno();
    registrar_pantallas_programa();
    crear_controles();
    crear_menus();
    // At 15 twips to the pixel, the scale recolocar_controles uses, this is 799 x 519 px.
    resize(px(11985), px(7785));
    // rect().center() is the middle counted from the window's own corner, so the difference is
    // where that corner goes. On a free area of 1920 x 1040 at (0, 0) a 799 x 519 px window lands
    // at (560, 260). Without a screen the position is left alone.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void Principal::crear_controles()
{
    fondo = new QWidget(this);
    fondo->setObjectName(QStringLiteral("fondo"));
    setCentralWidget(fondo);
    // In this order: later controls stand above earlier ones.
    crear_cabecera();
    crear_barra();
    crear_referencia();
    crear_panel_dia();
    crear_grid_disponibilidad();
    crear_imagen_y_tip();
    crear_menu_alquileres();
    // These two steps come last because they use the controls made above: one installs event
    // filters and click actions on them, the other sets their geometry.
    seguir_raton();
    aplicar_medidas();
}

void Principal::crear_cabecera()
{
    Frame_Cabecera = new QFrame(fondo);
    Frame_Cabecera->setObjectName(QStringLiteral("Frame_Cabecera"));
    Picture_Principal = new QFrame(Frame_Cabecera);
    Picture_Principal->setObjectName(QStringLiteral("Picture_Principal"));
    Picture_Principal->setFrameShape(QFrame::Box);
    Label_Principal = new QLabel(QStringLiteral("Software para la Velmora"), Picture_Principal);
    Label_Principal->setObjectName(QStringLiteral("Label_Principal"));
    Label_Principal->setAlignment(Qt::AlignCenter);
    Label_Principal->setFont(fuente(QStringLiteral("Verdana"), 14.25, true));
}

// The toolbar's pictures, the three that appear with their screens, and the notices badge.
void Principal::crear_barra()
{
    for (int i = 0; i < PUESTOS_BARRA; ++i) {
        auto* l = new QLabel(fondo);
        l->setObjectName(QString::fromLatin1(nombres_barra[i]));
        // barra finds a label by its name; the members assigned below are second pointers to the
        // same labels, which fondo owns as their parent.
        barra.insert(l->objectName(), l);
    }
    // These three have no place in PuestoBarra. aplicar_medidas gives Picture_Citas_Hoy a
    // rectangle of its own and does not touch the other two.
    for (const char* nombre : {"Picture_Citas_Hoy", "Picture_Agenda", "Picture_Pagos"}) {
        auto* l = new QLabel(fondo);
        l->setObjectName(QString::fromLatin1(nombre));
        barra.insert(l->objectName(), l);
    }
    // The names must match the keys inserted above exactly. operator[] does not fail on an unknown
    // key: it would insert a null label, which the loops over barra would then use.
    Picture_Casas = barra[QStringLiteral("Picture_Casas")];
    Picture_BuscarCasas = barra[QStringLiteral("Picture_BuscarCasas")];
    Picture_VerDisponibles = barra[QStringLiteral("Picture_VerDisponibles")];
    Picture_Alquilar = barra[QStringLiteral("Picture_Alquilar")];
    Picture_EntradasSalidas = barra[QStringLiteral("Picture_EntradasSalidas")];
    Picture_Clientes = barra[QStringLiteral("Picture_Clientes")];
    Picture_Ver_Clientes = barra[QStringLiteral("Picture_Ver_Clientes")];
    Picture_Avisos = barra[QStringLiteral("Picture_Avisos")];
    Picture_Citas = barra[QStringLiteral("Picture_Citas")];
    Picture_Buscar_Citas = barra[QStringLiteral("Picture_Buscar_Citas")];
    Picture_Citas_Hoy = barra[QStringLiteral("Picture_Citas_Hoy")];
    Picture_Agenda = barra[QStringLiteral("Picture_Agenda")];
    Picture_Pagos = barra[QStringLiteral("Picture_Pagos")];
    Picture_Citas_Hoy->hide();
    Picture_Agenda->hide();
    Picture_Pagos->hide();
    Label_Avisos = insignia(Picture_Avisos, QStringLiteral("Label_Avisos"));
    Label_Avisos->setGeometry(px(705), px(105), px(315), px(330));
    ensanchar_insignia(Label_Avisos);
    // A click or move over the badge goes on to Picture_Avisos beneath it, so the picture still
    // reacts where the badge covers it. Label_Salidas, in contrast, takes its own clicks.
    Label_Avisos->setAttribute(Qt::WA_TransparentForMouseEvents);
    pintar_barra();
}

void Principal::crear_referencia()
{
    Text_Referencia = new CajaTexto(QStringLiteral("Ref..."), fondo);
    Text_Referencia->setObjectName(QStringLiteral("Text_Referencia"));
    Text_Referencia->setFont(fuente(QStringLiteral("Verdana"), 8.25));
    Text_Referencia->setFrame(false);
    connect(Text_Referencia, &QLineEdit::returnPressed, this, &Principal::Text_Referencia_Enter);

    Picture_Linea = new QFrame(fondo);
    Picture_Linea->setObjectName(QStringLiteral("Picture_Linea"));
    Picture_Linea->setFrameShape(QFrame::Box);
}

// The day's bar over the grid: the departures badge, the loading bar, the two boxes
// and the day.
void Principal::crear_panel_dia()
{
    Frame_Fechas = new QFrame(fondo);
    Frame_Fechas->setObjectName(QStringLiteral("Frame_Fechas"));
    Frame_Fechas->setFrameShape(QFrame::StyledPanel);
    Label_Salidas = insignia(Frame_Fechas, QStringLiteral("Label_Salidas"));
    Label_Salidas->setGeometry(px(90), px(195), px(315), px(330));
    ensanchar_insignia(Label_Salidas);
    Label_Salidas->setCursor(Qt::PointingHandCursor);
    crear_cargando_dia();
    crear_casillas_dia();
    crear_fecha_dia();
}

void Principal::crear_cargando_dia()
{
    Frame_Cargando = new QFrame(Frame_Fechas);
    Frame_Cargando->setObjectName(QStringLiteral("Frame_Cargando"));
    Frame_Cargando->setGeometry(px(465), px(165), px(4320), px(390));
    Label_Cargando = new QLabel(QStringLiteral("Cargando Datos..."), Frame_Cargando);
    Label_Cargando->setObjectName(QStringLiteral("Label_Cargando"));
    Label_Cargando->setGeometry(px(75), px(45), px(1575), px(300));
    Label_Cargando->setFont(fuente(QStringLiteral("Segoe UI"), 9.75));
    ajustar_a_texto(Label_Cargando);
    ProgressBar1 = new QProgressBar(Frame_Cargando);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(px(1710), px(45), px(2535), px(300));
    ProgressBar1->setTextVisible(false);
    Frame_Cargando->hide();
}

void Principal::crear_casillas_dia()
{
    Label_Entradas = new QLabel(QStringLiteral("Entradas y     Salidas del día:"), Frame_Fechas);
    Label_Entradas->setObjectName(QStringLiteral("Label_Entradas"));
    Label_Entradas->setGeometry(px(5055), px(210), px(2985), px(300));
    Label_Entradas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_Entradas->setFont(fuente(QStringLiteral("Segoe UI"), 9.75));
    Check_Entradas = new QCheckBox(Frame_Fechas);
    Check_Entradas->setObjectName(QStringLiteral("Check_Entradas"));
    Check_Entradas->setGeometry(px(5265), px(255), px(210), px(210));
    Check_Entradas->setChecked(true);
    Check_Salidas = new QCheckBox(Frame_Fechas);
    Check_Salidas->setObjectName(QStringLiteral("Check_Salidas"));
    Check_Salidas->setGeometry(px(6480), px(255), px(210), px(210));
    Check_Salidas->setChecked(true);
    // The two boxes stand just before the words "Entradas" and "Salidas" of the label,
    // wherever the label's font puts them.
    const QFontMetrics medida(Label_Entradas->font());
    const QString texto = Label_Entradas->text();
    // The text is right-aligned, so it begins at the label's right edge less the text's width.
    // With the label at x 337, 199 px wide, and a text of 180 px, it begins at 356; a 14 px box
    // then goes to x 340, leaving 2 px before the word. The second box adds the width of all that
    // precedes "Salidas": if that is 90 px, it goes to 430, in the gap left by the run of spaces.
    const int inicio = Label_Entradas->x() + Label_Entradas->width() - medida.horizontalAdvance(texto);
    Check_Entradas->move(inicio - Check_Entradas->width() - 2, Check_Entradas->y());
    Check_Salidas->move(inicio + medida.horizontalAdvance(texto.left(texto.indexOf(QStringLiteral("Salidas"))))
                            - Check_Salidas->width() - 2,
                        Check_Salidas->y());
}

void Principal::crear_fecha_dia()
{
    Text_Entrada = new CajaTexto(Frame_Fechas);
    Text_Entrada->setObjectName(QStringLiteral("Text_Entrada"));
    Text_Entrada->setGeometry(px(8130), px(165), px(1470), px(390));
    Text_Entrada->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text_Entrada->setFont(fuente(QStringLiteral("Segoe UI"), 12, true));
    Text_Entrada->setStyleSheet(QStringLiteral("QLineEdit { color: black; background-color: white; }"));
    Picture_Calendario = new QLabel(Frame_Fechas);
    Picture_Calendario->setObjectName(QStringLiteral("Picture_Calendario"));
    Picture_Calendario->setPixmap(imagen_calendario());
    Picture_Calendario->setGeometry(px(9645), px(165), 24, 24);
    Picture_Calendario->setCursor(Qt::PointingHandCursor);
}

void Principal::crear_grid_disponibilidad()
{
    grid_disponibilidad = new GridLista(fondo);
    grid_disponibilidad->setObjectName(QStringLiteral("grid_disponibilidad"));
    // Marks small enough that "Reserva" fits whole beside its picture in "Estado".
    grid_disponibilidad->setIconSize(QSize(12, 12));
    // The day's rows keep the order they were listed in.
    grid_disponibilidad->ordenar_al_pulsar(false);
    connect(grid_disponibilidad, &GridLista::pulsada, this, &Principal::grid_disponibilidad_Click);
    // The right button shows the pop-up menu; it does not move the current row, on
    // which the menu's entries act.
    grid_disponibilidad->viewport()->installEventFilter(this);
    ImageList1.insert(QStringLiteral("entradas_alquiler"), icono_entradas_alquiler());
    ImageList1.insert(QStringLiteral("salidas_alquiler"), icono_salidas_alquiler());
}

// The agency's picture and the tip box.
void Principal::crear_imagen_y_tip()
{
    Picture1 = new QLabel(fondo);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(imagen_empresa_diseno());

    // Created last, so that it stands above the other controls.
    Picture_Texto = new QFrame(fondo);
    Picture_Texto->setObjectName(QStringLiteral("Picture_Texto"));
    Picture_Texto->setFrameShape(QFrame::Box);
    Label_Texto = new QLabel(Picture_Texto);
    Label_Texto->setObjectName(QStringLiteral("Label_Texto"));
    Label_Texto->setGeometry(px(15), px(45), px(3255), px(225));
    Label_Texto->setFont(fuente(QStringLiteral("Verdana"), 8.25));
    Picture_Texto->hide();
}

// The day grid's pop-up menu.
void Principal::crear_menu_alquileres()
{
    Menu = new QMenu(QStringLiteral("Menu Alquileres"), this);
    Menu->setObjectName(QStringLiteral("Menu"));
    // Adds one entry and ties it to a method of this window. Menu owns the action, and the object
    // name lets it be found without relying on the text shown.
    auto entrada = [this](const QString& nombre, const QString& texto, void (Principal::*accion)()) {
        QAction* a = Menu->addAction(texto);
        a->setObjectName(nombre);
        connect(a, &QAction::triggered, this, accion);
    };
    entrada(QStringLiteral("Ver_Inmueble"), QStringLiteral("Ver Inmueble"), &Principal::Ver_Inmueble_Click);
    Menu->addSeparator();
    entrada(QStringLiteral("Mostrar_Cliente"), QStringLiteral("Ver Cliente"), &Principal::Mostrar_Cliente_Click);
    Menu->addSeparator();
    entrada(QStringLiteral("Ver_Reserva_Alquiler"), QStringLiteral("Ver Alquiler / Reserva"),
            &Principal::Ver_Reserva_Alquiler_Click);
    Menu->addSeparator();
    entrada(QStringLiteral("Imprimir_EntradasSalidasPrincipal"), QStringLiteral("Imprimir"),
            &Principal::Imprimir_EntradasSalidasPrincipal_Click);
}

// Mouse moves drive the tip box; clicks on pictures are their actions.
void Principal::seguir_raton()
{
    // Without mouse tracking a widget reports moves only while a button is held, and the tip would
    // need a drag to appear. The same filter also brings the resizes of fondo and the focus
    // changes of Text_Referencia.
    for (QWidget* w : std::initializer_list<QWidget*>{fondo, Label_Principal, Picture1, Picture_Texto, Label_Texto,
                                                      Label_Salidas, Picture_Calendario, Text_Referencia}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    for (QLabel* l : std::as_const(barra)) {
        l->setMouseTracking(true);
        l->installEventFilter(this);
        // One handler serves the whole toolbar and tells the pictures apart by object name, so the
        // names are part of the behaviour and not just labels.
        al_pulsar(l, [this, l] { Picture_Click(l->objectName()); });
    }
    al_pulsar(Label_Salidas, [this] { Label_Salidas_Click(); });
    al_pulsar(Picture_Calendario, [this] { Picture_Calendario_Click(); });
}

// Pictures whose screen does not exist yet are drawn greyed and do nothing.
void Principal::pintar_barra()
{
    for (QLabel* l : std::as_const(barra)) {
        QPixmap pm = imagen_barra(l->objectName());
        // A property that was never set reads as false, so a picture starts out greyed until
        // "activa" is set to true on it and this method runs again.
        if (!l->property("activa").toBool()) pm = QIcon(pm).pixmap(pm.size(), QIcon::Disabled);
        l->setPixmap(pm);
        // While the window is being built this size lasts only for Picture_Agenda and
        // Picture_Pagos; the others are given theirs by aplicar_medidas at the end of
        // crear_controles.
        l->resize(pm.size());
    }
}

// Copies every rectangle of medidas to its widget. A widget moved by hand without changing medidas
// goes back to its old place at the next call, so change medidas first.
void Principal::aplicar_medidas()
{
    Frame_Cabecera->setGeometry(en_px(medidas.Frame_Cabecera));
    Picture_Principal->setGeometry(en_px(medidas.Picture_Principal));
    Label_Principal->setGeometry(en_px(medidas.Label_Principal));
    for (int i = 0; i < PUESTOS_BARRA; ++i)
        barra[QString::fromLatin1(nombres_barra[i])]->setGeometry(en_px(medidas.barra[i]));
    Picture_Citas_Hoy->setGeometry(en_px(medidas.Picture_Citas_Hoy));
    Text_Referencia->setGeometry(en_px(medidas.Text_Referencia));
    Picture_Linea->setGeometry(en_px(medidas.Picture_Linea));
    Picture_Texto->setGeometry(en_px(medidas.Picture_Texto));
    Frame_Fechas->setGeometry(en_px(medidas.Frame_Fechas));
    grid_disponibilidad->setGeometry(en_px(medidas.grid_disponibilidad));
    Picture1->setGeometry(en_px(medidas.Picture1));
    // The line is drawn under the reference box.
    Picture_Linea->lower();
}

void Principal::recolocar_controles()
{
    // The places are left as they were while the window is minimised, so that they are not worked
    // out from a size nobody sees.
    if (isMinimized()) return;
    // recolocar starts from the present places and not from the design ones, so its result has to
    // be stored for the next resize. Pixels become twips at 15 each: a client area 799 px wide is
    // passed as 11985.
    medidas = recolocar(medidas, fondo->width() * 15, fondo->height() * 15);
    aplicar_medidas();
}

// --- start-up ---------------------------------------------------------------------------

bool Principal::iniciar()
{
    // A step can end the start-up by throwing FinPrograma. The catch below turns that into the
    // same result as a database that could not be opened: terminado_ set and false returned.
    try {
        comprobar_resolucion();
        arranque::preparar_ficheros();
        arranque::leer_colores_html();
        arranque::leer_config_recibos();
        // Must come before the next two steps, which read the colours from g_paleta.
        colores_por_defecto();
        colorear_fondo_principal();
        preparar_grid_disponibilidad();
        if (!arranque::instalar_y_abrir_base_datos()) {
            // With this set, a later close of the window is accepted without the closing question
            // and without cerrar_programa.
            terminado_ = true;
            return false;
        }
        cargar_foto_empresa();
        // Each step below reads or writes beside the windows under a hold that keeps them
        // answering and sends what the user does meanwhile to no one.
        arranque::crear_combos_iniciales();
        cargar_panel_dia();
        comprobar_citas_hoy();
        comprobar_avisos_hoy();
        arranque::leer_moneda_impuesto();
    } catch (const FinPrograma&) {
        terminado_ = true;
        return false;
    }
    return true;
}

void Principal::mostrar()
{
    maximizar(this);
    show();
    // Lays the controls out for the client area as it stands after show(), without waiting for a
    // resize event.
    recolocar_controles();
    // The reference box keeps its "Ref..." until the user goes into it.
    grid_disponibilidad->setFocus();
    activar();
}

void Principal::activar() { reiniciar_valores_principal(); }

void Principal::comprobar_resolucion()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    // Applies only to a primary screen of exactly 800 x 600, which the 799 px starting width would
    // fill anyway. The flag is added to the present state, so other state bits stay.
    if (s && s->size() == QSize(800, 600)) setWindowState(windowState() | Qt::WindowMaximized);
}

void Principal::colores_por_defecto()
{
    // Comes before the first use of g_paleta, both in this method and in the two that iniciar runs
    // after it.
    establecer_paleta();
    colorear(this, g_paleta.color_fondo);
    colorear(fondo, g_paleta.color_fondo);
    colorear(Picture_Texto, g_paleta.color_fondo);
    colorear(Picture_Principal, g_paleta.color_cabecera);
    colorear(Picture_Linea, g_paleta.color_cabecera);
    // An edit box paints its field with Base, so setting Window would not colour the part where
    // the text stands.
    colorear(Text_Referencia, g_paleta.color_resalte, QPalette::Base);
    Frame_Cabecera->setVisible(true);
    colorear(Frame_Cabecera, g_paleta.color_fondo);
    // The title takes the background colour as its letter colour because it stands on
    // Picture_Principal, which has the header colour.
    color_letra(Label_Principal, g_paleta.color_fondo);
}

void Principal::colorear_fondo_principal()
{
    colorear(fondo, g_paleta.color_fondo);
    colorear(Frame_Fechas, g_paleta.color_fondo);
    colorear(Frame_Cargando, g_paleta.color_fondo);
}

void Principal::preparar_grid_disponibilidad()
{
    GridLista* grid = grid_disponibilidad;
    // name() gives the colour as "#rrggbb", a form that a style sheet accepts. The colour is fixed
    // at this moment: a later change of g_paleta needs this line to run again.
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }").arg(color_de(g_paleta.color_fondo).name()));
    // Widths 0 hide the ids; the dates are texts dd/mm/yyyy that sort as dates.
    grid->poner_columnas({{QStringLiteral("ID"), 0},
                          {QStringLiteral("Estado"), 1150, Dato::Texto, Qt::AlignRight | Qt::AlignVCenter},
                          {QStringLiteral("Ref."), 1000},
                          {QStringLiteral("Inmueble"), 2600},
                          {QStringLiteral("Cliente"), 2600},
                          {QStringLiteral("Desde"), 1225, Dato::Fecha, Qt::AlignLeft | Qt::AlignVCenter},
                          {QStringLiteral("Hasta"), 1225, Dato::Fecha, Qt::AlignLeft | Qt::AlignVCenter},
                          {QStringLiteral("id_casa"), 0},
                          {QStringLiteral("id_cliente"), 0}});
    // One empty row until a listing writes.
    grid->modelo()->poner_filas(1);
    // An empty index leaves no row current, so the blank row does not look chosen.
    grid->setCurrentIndex({});
}

void Principal::cargar_foto_empresa()
{
    // Without a readable photo the drawn stand-in stays.
    const QPixmap foto = QPixmap::fromImage(arranque::foto_empresa());
    if (foto.isNull()) return;
    Picture1->setPixmap(foto);
    // The size goes into medidas, not just to the label, or the next resize would bring back the
    // old one. A photo of 300 x 200 px is stored as 4500 x 3000 twips; the top left corner stays.
    medidas.Picture1.setSize(foto.size() * 15);
    aplicar_medidas();
}

// --- mouse and closing ----------------------------------------------------------------------

void Principal::mover_tip(QLabel* imagen, const QPoint& punto)
{
    // Top: the pointer's height inside the picture plus 100 twips, counted from the
    // client area's top; left: the picture's left plus the pointer's offset.
    medidas.Picture_Texto.moveTo(imagen->x() * 15 + punto.x() * 15, punto.y() * 15 + 100);
    // For a picture at x 200 and the pointer at (10, 20) inside it, the box goes to 3150, 400
    // twips, which is x 210 and y just under 27 in pixels. The place is kept in medidas because
    // moves over the box itself count on from there.
    Picture_Texto->move(px(medidas.Picture_Texto.left()), px(medidas.Picture_Texto.top()));
    Label_Texto->setText(imagen->property("tip").toString());
    Picture_Texto->show();
    Picture_Texto->raise();
}

// True swallows the event, false lets the widget handle it as well. The grid and the reference box
// return before the mouse-move part, so moving over them neither shows nor hides the tip.
bool Principal::eventFilter(QObject* objeto, QEvent* e)
{
    // fondo is the central widget, so its size is the client area that recolocar expects, without
    // title bar or borders.
    if (objeto == fondo && e->type() == QEvent::Resize) {
        recolocar_controles();
        return false;
    }
    if (grid_disponibilidad && objeto == grid_disponibilidad->viewport()) {
        // The menu is opened by the button press below, so the separate context-menu event that a
        // right click also produces is dropped here.
        if (e->type() == QEvent::ContextMenu) return true;
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick
            || e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            // Other buttons go on to the grid, which handles them as usual.
            if (me->button() != Qt::RightButton) return false;
            if (e->type() == QEvent::MouseButtonPress) {
                // With no row chosen yet the entries would act on an unseen current row (the last one
                // listed): the row under the pointer is chosen, as a click would choose it.
                const QModelIndex bajo = grid_disponibilidad->indexAt(me->position().toPoint());
                // A press on column 1, "Estado", is handed on as column 0, so the click handler
                // does not take it for a click on that column. A press below the last row gives an
                // invalid index and chooses nothing.
                if (grid_disponibilidad->modelo()->fila_marcada() < 0 && bajo.isValid())
                    grid_disponibilidad_Click(bajo.row(), bajo.column() == 1 ? 0 : bajo.column());
                // popup() returns at once, so the filter does not wait for a choice; the chosen
                // entry arrives later through its triggered signal.
                Menu->popup(me->globalPosition().toPoint());
            }
            // Press, double click and release of the right button are all swallowed, so the grid
            // does not receive half a click.
            return true;
        }
        return false;
    }
    if (objeto == Text_Referencia) {
        // The text "Ref..." itself marks the box as unused: going in clears it, and leaving the
        // box empty puts it back. Any other text is kept both ways, and the field colour changes
        // along with the text.
        if (e->type() == QEvent::FocusIn && Text_Referencia->text() == QLatin1String("Ref...")) {
            Text_Referencia->clear();
            colorear(Text_Referencia, g_paleta.color_resalte, QPalette::Base);
        } else if (e->type() == QEvent::FocusOut && Text_Referencia->text().isEmpty()) {
            Text_Referencia->setText(QStringLiteral("Ref..."));
            colorear(Text_Referencia, g_paleta.color_fila_impar, QPalette::Base);
        }
        return false;
    }
    if (e->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (objeto == fondo || objeto == Label_Principal || objeto == Picture1) {
            // The pointer has left the toolbar pictures for the background, the title or the
            // agency's picture, so the tip no longer belongs to anything under it.
            Picture_Texto->hide();
        } else if (objeto == Picture_Texto || objeto == Label_Texto) {
            // Each move over the tip box pushes it 100 twips to the right, a little under 7 px, so
            // it gives way instead of staying between the pointer and the picture.
            medidas.Picture_Texto.translate(100, 0);
            Picture_Texto->move(px(medidas.Picture_Texto.left()), px(medidas.Picture_Texto.top()));
            return true;
        } else if (auto* l = qobject_cast<QLabel*>(objeto); l && barra.value(l->objectName()) == l) {
            // A picture without a tip text leaves the box as it is, shown or hidden, but its move
            // event is swallowed all the same.
            if (!l->property("tip").toString().isEmpty()) mover_tip(l, me->position().toPoint());
            return true;
        }
        return false;
    }
    return QMainWindow::eventFilter(objeto, e);
}

void Principal::closeEvent(QCloseEvent* e)
{
    // The end was already decided, by a failed start, by terminar or by an earlier close, so
    // nothing is asked and cerrar_programa does not run here.
    if (terminado_) {
        e->accept();
        return;
    }
    if (!preguntar_cierre(this)) {
        // An ignored close event keeps the window open, and nothing has been changed up to this
        // point.
        e->ignore();
        return;
    }
    e->accept();
    // Set before cerrar_programa runs, so that a second close event arriving meanwhile is accepted
    // at the top instead of asking and closing twice.
    terminado_ = true;
    const int codigo = cerrar_programa(this);
    // What was clicked during the copies would reach the main window of a closed database.
    descartar_entrada_retenida();
    // Makes the event loop end with the code from cerrar_programa. Ending just because the last
    // window closed would give 0.
    QCoreApplication::exit(codigo);
}

void Principal::terminar()
{
    // Ends the program without the question and without cerrar_programa, with exit code 1. The
    // mark comes first, so a close event that still arrives is accepted straight away.
    terminado_ = true;
    hide();
    // Acts on a running event loop and then returns here; before the loop starts, iniciar reports
    // the end through its false result instead.
    QCoreApplication::exit(1);
}

} // namespace velmora
