/*
 * Runs the screen where a property, up to six of its photos, a template, colours and fonts are
 * chosen for a shop-window sheet. Choosing a property empties the old state, reads the new one
 * beside the windows and starts a loader, whose thumbnails come back one by one through signals. A
 * double click on a thumbnail copies its path to the first free slot, and generating hands those
 * paths on with the property and the template's text. The paths live in g_casas, shared with the
 * rest of the program, so the screen empties them when it opens and when it closes.
 */
#include "shop_window/ficha_escaparate.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/listas_meses.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "properties/casas_servicios.h"
#include "shop_window/hoja_escaparate.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <utility>

namespace velmora {

namespace {

// Left edge and top of each thumbnail cell (twips inside its frame). Cell 0, the
// second of row 3, is never filled: the 16th photo goes to the third cell.
struct Celda {
    int izquierda, arriba;
};
const std::array<Celda, 28> CELDAS = {{
    {1425, 2370},                                                                                     // 0
    {120, 240},   {1440, 240},  {2775, 240},  {4110, 240},  {5445, 240},  {6810, 240},  {8145, 240},  // 1-7
    {105, 1320},  {1425, 1320}, {2760, 1320}, {4095, 1320}, {5430, 1320}, {6795, 1320}, {8130, 1320}, // 8-14
    {105, 2370},  {2760, 2370}, {4080, 2370}, {5430, 2370}, {6750, 2370}, {8085, 2370},               // 15-20
    {105, 3435},  {1425, 3435}, {2760, 3435}, {4080, 3435}, {5430, 3435}, {6750, 3435}, {8085, 3435}, // 21-27
}};
// Slots 1 to 6 in two columns of three. Entry 0 only fills the place, so that a slot's number can
// be used directly as the index.
const std::array<Celda, 7> HUECOS = {
    {{0, 0}, {165, 390}, {2175, 390}, {150, 2070}, {2175, 2070}, {150, 3765}, {2175, 3765}}};

QLabel* caja_imagen(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho, int alto)
{
    auto* l = crear_control<QLabel>(padre, nombre, izquierda, arriba, ancho, alto);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QToolButton* boton_imagen(QWidget* padre, const QString& nombre, const QString& texto, QStyle::StandardPixmap dibujo,
                          int izquierda, int arriba)
{
    auto* b = crear_control<QToolButton>(padre, nombre, izquierda, arriba, 495, 435);
    b->setIcon(padre->style()->standardIcon(dibujo));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(texto);
    b->setAutoRaise(true);
    return b;
}

// The picture a box shows inside its border: read at that size, it is never scaled again.
QSize interior(const QLabel* l) { return l->contentsRect().size(); }

} // namespace

// Builds the controls, connects them and paints them, in that order, because each step uses what
// the one before created. No property, colour or font is read here: that is left to cargar.
Ficha_Escaparate::Ficha_Escaparate(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Escaparate"));
    // The selection belongs to this screen and its property.
    g_casas.fotos_seleccionadas = {};
    g_casas.fotos_vivienda = {};
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Salir"), 14655, 7725);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));

    Label_Vivienda = crear_etiqueta(c, QStringLiteral("Label_Vivienda"), QStringLiteral("Vivienda:"), 4005, 195, 1395,
                                    255);
    Label_Vivienda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    poner_negrita(Label_Vivienda);
    Combo_Casa = crear_control<Desplegable>(c, QStringLiteral("Combo_Casa"), 5460, 165, 3945, 315);
    // The box accepts typed text, so what it shows can differ from the property last loaded;
    // casa_a_la_vista exists for that case.
    Combo_Casa->setEditable(true);
    Picture_BuscarCasa = boton_imagen(c, QStringLiteral("Picture_BuscarCasa"), QStringLiteral("Buscar Vivienda"),
                                      QStyle::SP_FileDialogContentsView, 9435, 105);
    Picture_Fotos = boton_imagen(c, QStringLiteral("Picture_Fotos"), QStringLiteral("Carpeta de Imágenes"),
                                 QStyle::SP_DirOpenIcon, 10305, 45);
    Picture_Casa = boton_imagen(c, QStringLiteral("Picture_Casa"), QStringLiteral("Ficha de la Vivienda"),
                                QStyle::SP_FileDialogInfoView, 11160, 30);
    // Both buttons act on the loaded property, so they stay hidden until Combo_Casa_Click has
    // found one.
    Picture_Fotos->hide();
    Picture_Casa->hide();

    Ficha = crear_control<QWidget>(c, QStringLiteral("Ficha"), 255, 735, 14145, 6945);
    Frame_Imagenes = crear_control<QGroupBox>(Ficha, QStringLiteral("Frame_Imagenes"), 165, 30, 9450, 4575);
    Frame_Imagenes->setTitle(QStringLiteral("Imágenes"));
    // QLabel has no double-click signal, so each cell is watched through eventFilter instead. Cell
    // 0 is created and watched as well, but Imagen_DblClick turns it away.
    for (int i = 0; i < 28; ++i) {
        Imagen[i] = caja_imagen(Frame_Imagenes, QStringLiteral("Imagen_%1").arg(i), CELDAS[i].izquierda,
                                CELDAS[i].arriba, 1260, 1005);
        Imagen[i]->installEventFilter(this);
    }
    Frame_SelImagenes = crear_control<QGroupBox>(Ficha, QStringLiteral("Frame_SelImagenes"), 9690, 75, 4320, 6765);
    Frame_SelImagenes->setTitle(QStringLiteral("Imágenes Seleccionadas"));
    // No label is made for slot 0, so every loop over Fotos has to start at 1.
    for (int k = 1; k <= 6; ++k)
        Fotos[k] = caja_imagen(Frame_SelImagenes, QStringLiteral("Fotos_%1").arg(k), HUECOS[k].izquierda,
                               HUECOS[k].arriba, 1950, 1590);
    Command_Volver_Insertar = crear_boton(Frame_SelImagenes, QStringLiteral("Command_Volver_Insertar"),
                                          QStringLiteral("Volver a Insertar"), 1260, 5670, 1800, 345);

    Frame_Plantillas = crear_control<QGroupBox>(Ficha, QStringLiteral("Frame_Plantillas"), 4995, 4635, 4620, 1500);
    Frame_Plantillas->setTitle(QStringLiteral("Plantillas"));
    Label_Descripcion = crear_etiqueta(Frame_Plantillas, QStringLiteral("Label_Descripcion"),
                                       QStringLiteral("Selecciona el tipo de plantilla que desea usar:"), 90, 315, 4440,
                                       240);
    Combo_Plantillas = crear_control<Desplegable>(Frame_Plantillas, QStringLiteral("Combo_Plantillas"), 120, 570, 3540,
                                                  315);
    Combo_Plantillas->setEditable(true);
    Command_Generar = crear_boton(Frame_Plantillas, QStringLiteral("Command_Generar"),
                                  QStringLiteral("Crear Plantilla"), 3720, 540, 840, 375);
    Command_Generar->hide();
    Command_Generar_W = crear_boton(Ficha, QStringLiteral("Command_Generar_W"), QStringLiteral("Generar Ficha"), 5985,
                                    6270, 1905, 390);

    // Down to the foot of the sheet panel, so that the tab's page holds its last caption whole.
    SSTab1 = crear_control<QTabWidget>(Ficha, QStringLiteral("SSTab1"), 135, 4725, 4650, 2220);
    // These pages are made without a parent; addTab gives them to the tab widget, which then owns
    // them.
    Frame_Colores = new QWidget;
    Frame_Colores->setObjectName(QStringLiteral("Frame_Colores"));
    Frame_Conf = new QWidget;
    Frame_Conf->setObjectName(QStringLiteral("Frame_Conf"));
    SSTab1->addTab(Frame_Colores, QStringLiteral("Colores"));
    SSTab1->addTab(Frame_Conf, QStringLiteral("Tipos de Letra"));

    QWidget* f = Frame_Colores;
    Label_Ctitulo = crear_muestra_color(f, QStringLiteral("Label_Ctitulo"), 135, 75, 285);
    Label_CLetra = crear_muestra_color(f, QStringLiteral("Label_CLetra"), 135, 645, 285);
    Label_CFondo = crear_muestra_color(f, QStringLiteral("Label_CFondo"), 135, 1140, 285);
    Label_CLetraDatos = crear_muestra_color(f, QStringLiteral("Label_CLetraDatos"), 2445, 75, 285);
    Label_Cbordes = crear_muestra_color(f, QStringLiteral("Label_Cbordes"), 2445, 600, 300);
    const std::array<std::pair<const char*, Celda>, 5> textos = {{{"Color Datos Empresa", {135, 375}},
                                                                  {"Color Letra Datos", {2445, 375}},
                                                                  {"Color Letra", {135, 945}},
                                                                  {"Color Borde Tablas", {2445, 915}},
                                                                  {"Color Fondo Tablas", {135, 1440}}}};
    for (int i = 0; i < 5; ++i)
        Label_Text[i] = crear_etiqueta(f, QStringLiteral("Label_Text_%1").arg(i), QString::fromUtf8(textos[i].first),
                                       textos[i].second.izquierda, textos[i].second.arriba, 1890, 240);
    Command_Guardar_Colores = crear_boton(f, QStringLiteral("Command_Guardar_Colores"),
                                          QStringLiteral("Recordar Colores"), 2505, 1245, 1995, 375);
    // Pairs each colour sample with the member of ColoresEscaparate it edits, so that one
    // elegir_color serves all five. A new colour needs its pair here and its line in
    // pintar_muestras.
    const std::pair<QLabel*, long ColoresEscaparate::*> muestras[] = {{Label_Ctitulo, &ColoresEscaparate::titulo},
                                                                      {Label_CLetra, &ColoresEscaparate::letras},
                                                                      {Label_CFondo, &ColoresEscaparate::tabla},
                                                                      {Label_CLetraDatos,
                                                                       &ColoresEscaparate::letra_datos},
                                                                      {Label_Cbordes, &ColoresEscaparate::bordes}};
    for (const auto& muestra : muestras) {
        // The pointer to member is captured by value, because muestras is gone once the
        // constructor ends while the click handler lives on.
        long ColoresEscaparate::*color = muestra.second;
        al_pulsar(muestra.first, [this, color] { elegir_color(color); });
    }

    const std::array<const char*, 3> grupos = {"Datos de Empresa", "Datos de la Vivienda", "Otros"};
    const std::array<int, 3> filas = {210, 765, 1290};
    // Each caption is 225 high and starts 225 above its list, so it ends where the list begins:
    // 765 - 225 = 540 for the second group.
    for (int i = 0; i < 3; ++i) {
        Label_Conf[i] = crear_etiqueta(Frame_Conf, QStringLiteral("Label_Conf_%1").arg(i), QString::fromUtf8(grupos[i]),
                                       45, filas[i] - 225, 2070, 225);
        Combo_Letra[i] = crear_control<Desplegable>(Frame_Conf, QStringLiteral("Combo_Letra_%1").arg(i), 45, filas[i],
                                                    2070, 315);
        Combo_Tamaño[i] = crear_control<Desplegable>(Frame_Conf, QStringLiteral("Combo_Tamaño_%1").arg(i), 2220,
                                                     filas[i], 615, 315);
        for (Desplegable* b : {Combo_Letra[i], Combo_Tamaño[i]}) b->setEditable(true);
    }
    Command_Guardar = crear_boton(Frame_Conf, QStringLiteral("Command_Guardar"), QStringLiteral("Guardar"), 3060, 1260,
                                  1485, 360);
    poner_negrita(Command_Guardar);

    al_escoger(Combo_Casa, this, [this] { Combo_Casa_Click(); });
    connect(Picture_BuscarCasa, &QToolButton::clicked, this, &Ficha_Escaparate::Picture_BuscarCasa_Click);
    connect(Picture_Casa, &QToolButton::clicked, this, &Ficha_Escaparate::Picture_Casa_Click);
    connect(Picture_Fotos, &QToolButton::clicked, this, &Ficha_Escaparate::Picture_Fotos_Click);
    connect(Command_Volver_Insertar, &QPushButton::clicked, this, &Ficha_Escaparate::Command_Volver_Insertar_Click);
    connect(Command_Generar_W, &QPushButton::clicked, this, &Ficha_Escaparate::Command_Generar_W_Click);
    connect(Command_Guardar_Colores, &QPushButton::clicked, this, &Ficha_Escaparate::Command_Guardar_Colores_Click);
    connect(Command_Guardar, &QPushButton::clicked, this, &Ficha_Escaparate::Command_Guardar_Click);
    connect(&cargador_miniaturas_, &CargadorImagenes::imagen_lista, this, &Ficha_Escaparate::miniatura_lista);
    connect(&cargador_miniaturas_, &CargadorImagenes::terminado, this, &Ficha_Escaparate::miniaturas_cargadas);
    // k is the slot number that was handed to anadir, so a picture finds its own slot in whatever
    // order the pictures arrive. An unreadable photo leaves the slot blank, though its path stays
    // selected.
    connect(&cargador_fotos_, &CargadorImagenes::imagen_lista, this, [this](int k, const QImage& imagen) {
        if (!imagen.isNull()) Fotos[k]->setPixmap(QPixmap::fromImage(imagen));
    });

    preparar_ficha_escaparate();
}

Ficha_Escaparate::~Ficha_Escaparate()
{
    // Neither the photos chosen nor the property's list outlive the screen.
    g_casas.fotos_seleccionadas = {};
    g_casas.fotos_vivienda = {};
}

// --- set-up ---------------------------------------------------------------------------------

void Ficha_Escaparate::preparar_ficha_escaparate()
{
    setWindowTitle(QStringLiteral("Velmora - ") + traducir(QStringLiteral("Escaparate")));
    // The casts give the elements one common type; a braced list of different widget pointers
    // would not compile in this loop.
    for (QWidget* w : {static_cast<QWidget*>(this), Ficha, static_cast<QWidget*>(Frame_Colores),
                       static_cast<QWidget*>(Frame_Conf), static_cast<QWidget*>(Frame_Imagenes),
                       static_cast<QWidget*>(Frame_Plantillas), static_cast<QWidget*>(Frame_SelImagenes)})
        pintar_control(w, g_paleta.color_fondo, QPalette::Window);
    for (QPushButton* b : {Command_Volver_Insertar, Command_Generar_W, Command_Guardar_Colores, Command_Guardar})
        pintar_control(b, g_paleta.color_resalte);
}

// Takes c both as the colours in use and as the last known stored ones. The second copy stays as
// it is while the user tries colours, and is handed over when they are saved. poner_colores_hoja
// passes the colours to the sheets at once.
void Ficha_Escaparate::cargar_colores(const ColoresEscaparate& c)
{
    colores_ = c;
    colores_mostrados_ = colores_;
    poner_colores_hoja(colores_);
    pintar_muestras();
}

void Ficha_Escaparate::pintar_muestras()
{
    pintar_control(Label_Ctitulo, QString::number(colores_.titulo), QPalette::Window);
    pintar_control(Label_CLetra, QString::number(colores_.letras), QPalette::Window);
    pintar_control(Label_CFondo, QString::number(colores_.tabla), QPalette::Window);
    pintar_control(Label_CLetraDatos, QString::number(colores_.letra_datos), QPalette::Window);
    pintar_control(Label_Cbordes, QString::number(colores_.bordes), QPalette::Window);
}

// Both settings are read in a single trip, and the function given to leer_aparte touches no
// control. The controls are filled afterwards, back in the screen's own code.
void Ficha_Escaparate::cargar()
{
    // escaparate.ini is read beside the windows: the sheet's colours and its fonts.
    const auto ini = leer_aparte([] { return std::pair(leer_colores_escaparate(), leer_letras_escaparate()); });
    cargar_colores(ini.first);
    cargar_ficha_escaparate(ini.second);
}

// Fills the lists first and sets their texts afterwards. A database error leaves the list of
// properties incomplete or empty and is shown, but the fonts and sizes are still prepared.
void Ficha_Escaparate::cargar_ficha_escaparate(const LetrasEscaparate& l)
{
    rellenar_combo_fichas_escaparate();
    Combo_Casa->clear();
    try {
        // The address is the visible text and the id the data behind it; activar relies on that
        // when it looks an id up with findData.
        llenar_lista(Combo_Casa, leer_aparte([] { return todas_las_casas(); }), &CasaDireccion::direccion,
                     &CasaDireccion::id);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // Filling an empty combo box selects its first item, so the choice is undone here; otherwise
    // the screen would open on a property nobody chose.
    Combo_Casa->setCurrentIndex(-1);
    Combo_Casa->setEditText(QString());
    for (int i = 0; i < 3; ++i) {
        rellenar_lista_fuentes(Combo_Letra[i]);
        rellenar_lista_tamanos(Combo_Tamaño[i]);
    }
    // Kept as the last known stored fonts, which Command_Guardar_Click passes along with the new
    // ones.
    letras_mostradas_ = l;
    for (int i = 0; i < 3; ++i) {
        // Set after the lists are filled, since filling them can change the text. As the boxes are
        // editable, a stored font or size that is not in the list is still shown.
        Combo_Letra[i]->setEditText(l.letra[i]);
        Combo_Tamaño[i]->setEditText(l.tamano[i]);
    }
}

void Ficha_Escaparate::rellenar_combo_fichas_escaparate()
{
    Combo_Plantillas->clear();
    for (const PlantillaEscaparate& p : plantillas_escaparate()) Combo_Plantillas->addItem(traducir(p.nombre));
    Combo_Plantillas->setCurrentIndex(-1);
    Combo_Plantillas->setEditText(QString());
}

// Takes over a property left by another window, such as the picker opened from Picture_BuscarCasa.
// The preselection is used once: without one, the property and its photos stay as they were and
// only the template is reset.
void Ficha_Escaparate::activar()
{
    if (!g_casas.direccion_casa_preseleccionada.isEmpty()) {
        const QString direccion = g_casas.direccion_casa_preseleccionada;
        const qint64 id = casa_preseleccionada();
        // The address and the id are copied above before this clears them; clearing keeps the next
        // activation from loading the property again.
        preseleccionar_casa(0, QString());
        // An id of zero or less, or one missing from the list, gives -1. The address is then
        // written as plain text, and Combo_Casa_Click decides whether it belongs to a property.
        const int i = id > 0 ? Combo_Casa->findData(id) : -1;
        if (i >= 0) Combo_Casa->setCurrentIndex(i);
        else Combo_Casa->setEditText(direccion);
        Combo_Casa_Click();
    }
    // The template is chosen again after every return to the screen.
    rellenar_combo_fichas_escaparate();
}

// Double clicks on a thumbnail end here, and true stops them from going further. Other events go
// on to the base class.
bool Ficha_Escaparate::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 28; ++i)
            if (objeto == Imagen[i]) {
                Imagen_DblClick(i);
                return true;
            }
    }
    return Pantalla::eventFilter(objeto, e);
}

// --- the property and its photos ------------------------------------------------------------------

Ficha_Escaparate::FotosEscaparate Ficha_Escaparate::fotos_del_combo() const
{
    // The property, its folder and its photos are read beside the windows.
    return leer_aparte([id = casa_de_lista(Combo_Casa)] {
        // The id was taken from the combo box when this function object was made, so no control is
        // touched during the read. The caller tells three results apart: no id (no such property),
        // an id without a folder, and an id with its photos. The limit of 27 matches cells 1 to
        // 27.
        FotosEscaparate f;
        if (!existe_casa(id)) return f;
        f.id = id;
        f.carpeta = existe_carpeta(carpeta_fotos_casa(id));
        if (f.carpeta) f.fotos = fotos_casa(id, 27);
        return f;
    });
}

void Ficha_Escaparate::Combo_Casa_Click()
{
    // The selection and the thumbnails are emptied before the read, so a failed or unknown choice
    // does not leave the former property's photos on the screen.
    Command_Volver_Insertar_Click();
    limpiar_imagenes_escaparate();
    FotosEscaparate f;
    try {
        f = fotos_del_combo();
    } catch (const ErrorBD& e) {
        // Nothing of the property shown before stays on the screen.
        id_casa_ = 0;
        g_casas.id_casa_actual.clear();
        mostrar_error(e);
        return;
    }
    const qint64 id = f.id;
    if (id == 0) {
        mensaje(traducir(QStringLiteral("La vivienda no existe, seleccionela de la lista desplegable.")),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    // Set only once the read has succeeded and the property exists; the other buttons work with
    // this id rather than reading the combo box again.
    id_casa_ = id;
    g_casas.id_casa_actual = QString::number(id);
    const QString carpeta = carpeta_fotos_casa(id);
    // A property without a folder can be given one here. The folder is opened for the user, the
    // message waits until the photos are in place, and then the whole method runs again; since the
    // folder now exists, that second run takes the other branch.
    if (!f.carpeta) {
        Command_Generar->setEnabled(false);
        Command_Generar_W->setEnabled(false);
        const Respuesta r =
            mensaje(traducir(QStringLiteral("Imposible generar una ficha de escaparate, la vivienda no tiene "
                                            "imagenes. ¿Desea Añadir Imagenes ahora?")),
                    Botones::SiNo);
        // Only a folder that now exists is read again (a refused one would ask forever).
        if (r == Respuesta::Si && hacer_carpeta_fotos_casa(id)) {
            escritorio().abrir(carpeta);
            mensaje(QStringLiteral("Pulse Aceptar cuando termine de almacenar las imágenes"), Botones::Aceptar,
                    Icono::Informacion);
            Combo_Casa_Click();
            return;
        }
        // No loader was started on this path, so the signal that normally follows a load is sent
        // by hand for those waiting on it.
        emit miniaturas_cargadas();
    } else {
        const QStringList& fotos = f.fotos;
        // The list counts from 0 and the cells from 1, so fotos[0] goes to entry 1. All 27 entries
        // are written: with 5 photos, 6 to 27 become empty and keep no path of an earlier
        // property.
        for (int k = 1; k <= 27; ++k) g_casas.fotos_vivienda[k] = k <= fotos.size() ? fotos[k - 1] : QString();
        // The cells are all the same size, so the inside of the first serves for the whole list.
        cargador_miniaturas_.cargar(fotos, interior(Imagen[1]));
    }
    Command_Generar->setEnabled(true);
    Command_Generar_W->setEnabled(true);
    Picture_Casa->show();
    Picture_Fotos->show();
}

// Called once per picture by the loader's signal. Index 14 goes to cell 15 and index 15 to cell
// 16, which stands third in its row because cell 0 takes the second place.
void Ficha_Escaparate::miniatura_lista(int i, const QImage& imagen)
{
    // Photo i of the list goes to cell i + 1; one that cannot be read leaves its cell empty.
    const int celda = i + 1;
    if (celda < 1 || celda > 27 || imagen.isNull()) return;
    Imagen[celda]->setPixmap(QPixmap::fromImage(imagen));
    // Imagen_DblClick accepts only cells marked here, so a photo that is unread or still loading
    // cannot be chosen.
    miniatura_llena_[celda] = true;
}

// Empties what is seen, but not the chosen paths: Command_Volver_Insertar_Click clears those, and
// Combo_Casa_Click calls both. The loader is cancelled first, before the cells it fills are
// emptied.
void Ficha_Escaparate::limpiar_imagenes_escaparate()
{
    cargador_miniaturas_.cancelar();
    for (int i = 1; i < 28; ++i) Imagen[i]->clear();
    miniatura_llena_ = {};
    for (int k = 1; k <= 6; ++k) Fotos[k]->clear();
}

// Guards each action that uses id_casa_. It shows the message itself, so a caller only has to
// return when it gets false.
bool Ficha_Escaparate::casa_a_la_vista()
{
    // The photos shown are the chosen property's: a box left with a typed text of
    // another property (or of none) is no property to act on.
    if (muestra_lo_escogido(Combo_Casa)) return true;
    mensaje(traducir(QStringLiteral("Debe indicar una vivienda.")), Botones::Aceptar, Icono::Critico);
    return false;
}

// Puts the photo of a cell into the first free slot: with 1 and 2 taken it goes to 3. When all six
// are taken nothing happens, and the same photo may be chosen more than once.
void Ficha_Escaparate::Imagen_DblClick(int index)
{
    if (!casa_a_la_vista()) return;
    // After a database error id_casa_ is 0 while the combo box may still show the chosen address,
    // so the check above is not enough.
    if (id_casa_ == 0) {
        mensaje(traducir(QStringLiteral("Debe indicar una vivienda.")), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (index < 1 || index > 27 || !miniatura_llena_[index]) return;
    for (int k = 1; k <= 6; ++k) {
        if (!g_casas.fotos_seleccionadas[k].isEmpty()) continue;
        // The path is stored before the picture is read, so the slot counts as taken at once and a
        // second double click moves on to the next.
        g_casas.fotos_seleccionadas[k] = g_casas.fotos_vivienda[index];
        cargador_fotos_.anadir(k, g_casas.fotos_seleccionadas[k], interior(Fotos[k]));
        return;
    }
}

// Frees the six slots, both the pictures and the paths. The pending reads are cancelled first, as
// their pictures belong to the selection being dropped.
void Ficha_Escaparate::Command_Volver_Insertar_Click()
{
    cargador_fotos_.cancelar();
    for (int k = 1; k <= 6; ++k) {
        Fotos[k]->clear();
        g_casas.fotos_seleccionadas[k].clear();
    }
}

void Ficha_Escaparate::Picture_BuscarCasa_Click()
{
    // The picker hands its property back through the activate step.
    abrir_ficha_buscar(this);
}

void Ficha_Escaparate::Picture_Casa_Click()
{
    if (casa_a_la_vista()) ver_ficha_casa(id_casa_);
}

// Lets the user change the photos in the folder, which is created if needed; if that fails,
// nothing is opened. The message holds the method until the user has finished.
void Ficha_Escaparate::Picture_Fotos_Click()
{
    if (!casa_a_la_vista()) return;
    if (!hacer_carpeta_fotos_casa(id_casa_)) return;
    escritorio().abrir(carpeta_fotos_casa(id_casa_));
    mensaje(QStringLiteral("Pulse Aceptar cuando haya terminado de añadir / eliminar imágenes."), Botones::Aceptar,
            Icono::Informacion);
    // Reads the property again to show the changed folder. This also empties the chosen slots, so
    // the photos have to be picked anew.
    Combo_Casa_Click();
}

// Passes the six slots as they stand, with empty paths where no photo was chosen. The template
// goes by the text in its box, which is empty after each return to the screen until one is picked.
void Ficha_Escaparate::Command_Generar_W_Click()
{
    if (!casa_a_la_vista()) return;
    generar_hoja_escaparate(id_casa_, Combo_Plantillas->currentText(), g_casas.fotos_seleccionadas, this);
}

// --- colours and fonts ----------------------------------------------------------------------------

void Ficha_Escaparate::elegir_color(long ColoresEscaparate::*color)
{
    const std::optional<QColor> elegido = dialogos().elegir_color(this, QColor(Qt::black));
    // Cancel, or black, changes nothing.
    if (!elegido || numero_color(*elegido) == 0) return;
    // The new colour applies to the sheets and the samples at once, but it is written to the
    // settings only by Command_Guardar_Colores_Click; colores_mostrados_ therefore keeps its old
    // value here.
    colores_.*color = numero_color(*elegido);
    poner_colores_hoja(colores_);
    pintar_muestras();
}

void Ficha_Escaparate::Command_Guardar_Colores_Click()
{
    try {
        // The save works on local copies of the new and the earlier colours, so it reads no member
        // of the screen. They are captured by reference, which holds only as long as
        // guardar_aparte waits for the save to end.
        const ColoresEscaparate c = colores_;
        const auto mostrados = colores_mostrados_;
        guardar_aparte([&] { guardar_colores_escaparate(c, mostrados); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    // Moved forward only after a successful save; after an error the next attempt is given the
    // same earlier colours.
    colores_mostrados_ = colores_;
    mensaje(traducir(QStringLiteral("Los colores han sido almacenados")), Botones::Aceptar, Icono::Informacion);
}

// Saves the three font and size pairs in the order of grupos: agency, property, others. The texts
// are taken as they stand in the editable boxes, with no check here that a size is a number.
void Ficha_Escaparate::Command_Guardar_Click()
{
    LetrasEscaparate l;
    for (int i = 0; i < 3; ++i) {
        l.letra[i] = Combo_Letra[i]->currentText();
        l.tamano[i] = Combo_Tamaño[i]->currentText();
    }
    try {
        const auto mostradas = letras_mostradas_;
        guardar_aparte([&] { guardar_letras_escaparate(l, mostradas); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    // As with the colours, the saved fonts become the new starting point only when the save raised
    // no error.
    letras_mostradas_ = l;
    mensaje(traducir(
                QStringLiteral("Los tipos de letra han sido almacenados. Tenga en cuenta que si indica un tamaño de "
                               "letra muy grande puede que no se muestre correctamente en la plantilla")),
            Botones::Aceptar, Icono::Informacion);
}

} // namespace velmora
