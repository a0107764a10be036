/*
 * Runs the general settings screen: colours of the HTML pages, currency and invoicing, and the two
 * pictures. On opening, cargar gathers the stored values in one read beside the windows, as a
 * Lectura, and then hands them to the functions that fill the controls. Colours and configuration
 * have a save button each, while a picture is copied as soon as it is chosen. colores_mostrados
 * and recibos_mostrados hold what was last shown or saved, so that a save can write just the
 * differences. A picked colour enters g_ajustes at once; the currency and invoice values enter it
 * after a successful save.
 */
#include "settings/ficha_configuracion_general.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/trabajo_aparte.h"
#include "data/acceso_disco.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/rutas.h"
#include "settings/ajustes_datos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace velmora {

namespace {

void poner_fondo(QLabel* muestra, long numero)
{
    QPalette p = muestra->palette();
    p.setColor(QPalette::Window, color_de(numero));
    muestra->setPalette(p);
    // A plain label does not paint its Window colour by itself; without this the swatch would not
    // show the palette change.
    muestra->setAutoFillBackground(true);
}

// Makes a caption with the height of 240 that all captions of this screen made here share; the
// caller gives the alignment when it must sit against a box on its right.
QLabel* rotulo(QWidget* padre, const QString& nombre, const QString& texto, int izquierda, int arriba, int ancho,
               Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel* l = crear_etiqueta(padre, nombre, texto, izquierda, arriba, ancho, 240);
    l->setAlignment(alineacion);
    return l;
}

} // namespace

Ficha_Configuracion_General::Ficha_Configuracion_General(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Configuracion_General"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));
    const QFont negrita = letra(QStringLiteral("Verdana"), 8.25, true);

    Label_Titulo = crear_etiqueta(c, QStringLiteral("Label_Titulo"), QStringLiteral("Configuración General"), 45, 0,
                                  14565, 270);
    Label_Titulo->setAlignment(Qt::AlignCenter);
    Label_Titulo->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));

    // Colours.
    Frame_Colores_0 = crear_control<QGroupBox>(c, QStringLiteral("Frame_Colores_0"), 2040, 420, 5115, 2055);
    Frame_Colores_0->setTitle(QStringLiteral("Configuración de Colores"));
    Frame_Colores_0->setFont(negrita);
    Frame_Colores_1 = crear_control<QGroupBox>(Frame_Colores_0, QStringLiteral("Frame_Colores_1"), 300, 255, 4545,
                                               1665);
    Frame_Colores_1->setFlat(true);
    // The selector names this one box, so the borderless style does not spread to the controls
    // inside it.
    Frame_Colores_1->setStyleSheet(QStringLiteral("QGroupBox#Frame_Colores_1 { border: 0; }"));
    // Qt children inherit the font of their parent; this stops the bold of the outer frame from
    // reaching the swatches and captions.
    Frame_Colores_1->setFont(letra(QStringLiteral("Verdana"), 8.25));
    QWidget* f1 = Frame_Colores_1;
    Label_Ctitulo = crear_muestra_color(f1, QStringLiteral("Label_Ctitulo"), 135, 75, 285);
    Label_CLetra = crear_muestra_color(f1, QStringLiteral("Label_CLetra"), 135, 645, 285);
    Label_CFondo = crear_muestra_color(f1, QStringLiteral("Label_CFondo"), 135, 1140, 285);
    Label_CLetraDatos = crear_muestra_color(f1, QStringLiteral("Label_CLetraDatos"), 2445, 75, 285);
    Label_Cbordes = crear_muestra_color(f1, QStringLiteral("Label_Cbordes"), 2445, 600, 300);
    rotulo(f1, QStringLiteral("Label_Text_16"), QStringLiteral("Color Datos Empresa"), 135, 375, 1890);
    rotulo(f1, QStringLiteral("Label_Text_17"), QStringLiteral("Color Letra"), 135, 945, 1890);
    rotulo(f1, QStringLiteral("Label_Text_18"), QStringLiteral("Color Fondo Tablas"), 135, 1440, 1890);
    rotulo(f1, QStringLiteral("Label_Text_19"), QStringLiteral("Color Letra Datos"), 2445, 375, 1890);
    rotulo(f1, QStringLiteral("Label_Text_20"), QStringLiteral("Color Borde Tablas"), 2445, 915, 1890);
    Command_Guardar_Colores = crear_boton(f1, QStringLiteral("Command_Guardar_Colores"),
                                          QStringLiteral("Recordar Colores"), 2505, 1245, 1995, 375);
    // A label has no clicked signal, so al_pulsar ties each swatch to its handler.
    al_pulsar(Label_Ctitulo, [this] { Label_Ctitulo_Click(); });
    al_pulsar(Label_CLetraDatos, [this] { Label_CLetraDatos_Click(); });
    al_pulsar(Label_CLetra, [this] { Label_CLetra_Click(); });
    al_pulsar(Label_Cbordes, [this] { Label_Cbordes_Click(); });
    al_pulsar(Label_CFondo, [this] { Label_CFondo_Click(); });

    // Currency, tax label, decimals and receipts.
    Frame_Moneda = crear_control<QGroupBox>(c, QStringLiteral("Frame_Moneda"), 7500, 390, 5085, 3075);
    Frame_Moneda->setTitle(QStringLiteral("Configuración"));
    QWidget* m = Frame_Moneda;
    rotulo(m, QStringLiteral("Label_Moneda"), QStringLiteral("Moneda:"), 210, 420, 1050,
           Qt::AlignRight | Qt::AlignVCenter);
    Text_Empresa_12 = crear_control<CajaTexto>(m, QStringLiteral("Text_Empresa_12"), 1320, 390, 1050, 315);
    Text_Empresa_12->setFont(letra(QStringLiteral("Verdana"), 9.75));
    poner_tope(Text_Empresa_12, 50);
    rotulo(m, QStringLiteral("Label_Ejemplo"), QStringLiteral("Ej: €"), 2430, 420, 600);
    Combo_Decimales = crear_control<Desplegable>(m, QStringLiteral("Combo_Decimales"), 3060, 390, 1125, 315);
    // Editable so that the box can stand empty until a value is loaded. The user can also type in
    // it, and what is saved is its text, not its index.
    Combo_Decimales->setEditable(true);
    auto* linea1 = crear_control<QFrame>(m, QStringLiteral("Line_1"), 120, 810, 4845, 15);
    linea1->setFrameShape(QFrame::HLine);
    rotulo(m, QStringLiteral("Label_Impuesto"), QStringLiteral("Impuesto:"), 210, 945, 1065,
           Qt::AlignRight | Qt::AlignVCenter);
    Text_Impuesto = crear_control<CajaTexto>(m, QStringLiteral("Text_Impuesto"), 1335, 915, 1035, 315);
    auto* linea2 = crear_control<QFrame>(m, QStringLiteral("Line_2"), 120, 1335, 4845, 15);
    linea2->setFrameShape(QFrame::HLine);
    Check_Recibos = crear_casilla(m, QStringLiteral("Check_Recibos"), QStringLiteral("El sistema emite recibos"), 210,
                                  1485, 2520, 240);
    Check_Facturas = crear_casilla(m, QStringLiteral("Check_Facturas"), QStringLiteral("El sistema emite facturas"),
                                   210, 1785, 2520, 240);
    rotulo(m, QStringLiteral("Label_Serie"), QStringLiteral("Serie:"), 2790, 1500, 1290,
           Qt::AlignRight | Qt::AlignVCenter);
    Text_Serie = crear_control<CajaTexto>(m, QStringLiteral("Text_Serie"), 4140, 1485, 600, 285);
    rotulo(m, QStringLiteral("Label_Fac_Inicial"), QStringLiteral("Nº Fac Inicial:"), 2790, 1830, 1290,
           Qt::AlignRight | Qt::AlignVCenter);
    Text_Fac_Inicial = crear_control<CajaTexto>(m, QStringLiteral("Text_Fac_Inicial"), 4140, 1815, 600, 285);
    Command_Guardar_Moneda = crear_boton(m, QStringLiteral("Command_Guardar_Moneda"),
                                         QStringLiteral("Guardar Configuración"), 2790, 2460, 2190, 480);

    // Pictures.
    Label_Imagenes = crear_etiqueta(c, QStringLiteral("Label_Imagenes"), QStringLiteral("Imágenes"), 1920, 3555, 10920,
                                    270);
    Label_Imagenes->setAlignment(Qt::AlignCenter);
    Label_Imagenes->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    rotulo(c, QStringLiteral("Label_Foto_Empresa"), QStringLiteral("Logotipo Pant. Principal:"), 2760, 3960, 2940,
           Qt::AlignRight | Qt::AlignVCenter);
    Text_Empresa_11 = crear_control<CajaTexto>(c, QStringLiteral("Text_Empresa_11"), 5760, 3915, 3600, 330);
    Command_Foto_Empresa = crear_boton(c, QStringLiteral("Command_Foto_Empresa"), QStringLiteral("Examinar"), 9450,
                                       3915, 1365, 315);
    rotulo(c, QStringLiteral("Label_Logotipo"), QStringLiteral("Logotipo:"), 2760, 4395, 2940,
           Qt::AlignRight | Qt::AlignVCenter);
    Text_Empresa_10 = crear_control<CajaTexto>(c, QStringLiteral("Text_Empresa_10"), 5760, 4350, 3600, 330);
    Command_Examinar = crear_boton(c, QStringLiteral("Command_Examinar"), QStringLiteral("Examinar"), 9450, 4335, 1365,
                                   315);
    rotulo(c, QStringLiteral("Label_Logotipo_Actual"), QStringLiteral("Logotipo Actual:"), 5685, 4710, 3810);
    Logotipo = crear_control<QLabel>(c, QStringLiteral("Logotipo"), 5685, 4950, 3810, 1695);
    Logotipo->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Stretches the picture to fill the label, whatever its own proportions.
    Logotipo->setScaledContents(true);
    // Lies on top of Logotipo: it covers 5715 to 9480 across and 4980 to 6615 down, within the
    // logo's 5685 to 9495 and 4950 to 6645. It would hide a logo, so mostrar_logotipo shows one or
    // the other.
    Label_Nota = crear_etiqueta(
        c, QStringLiteral("Label_Nota"),
        QStringLiteral(
            "La dimensión del logotipo para una buena impresión tendrá que ser de  250x110 pixels (ancho / alto)"),
        5715, 4980, 3765, 1635);
    Label_Nota->setAlignment(Qt::AlignCenter);
    Label_Nota->setWordWrap(true);

    connect(Command_Guardar_Colores, &QPushButton::clicked, this,
            &Ficha_Configuracion_General::Command_Guardar_Colores_Click);
    // clicked is emitted for the user's action but not for setChecked, so loading the boxes, or
    // one handler unticking the other box, does not set off these handlers.
    connect(Check_Recibos, &QCheckBox::clicked, this, &Ficha_Configuracion_General::Check_Recibos_Click);
    connect(Check_Facturas, &QCheckBox::clicked, this, &Ficha_Configuracion_General::Check_Facturas_Click);
    connect(Command_Guardar_Moneda, &QPushButton::clicked, this,
            &Ficha_Configuracion_General::Command_Guardar_Moneda_Click);
    connect(Command_Examinar, &QPushButton::clicked, this, &Ficha_Configuracion_General::Command_Examinar_Click);
    connect(Command_Foto_Empresa, &QPushButton::clicked, this,
            &Ficha_Configuracion_General::Command_Foto_Empresa_Click);
}

// What one read of the settings brings back, with each error kept beside the value it belongs to.
// An empty moneda without error_moneda means that the table has no row; with it, that the read
// failed. The logo is a QImage because a QPixmap belongs to the window thread, and this is filled
// beside the windows.
struct Ficha_Configuracion_General::Lectura {
    ColoresHtml colores;
    std::optional<Moneda> moneda;
    std::optional<ErrorBD> error_moneda;
    std::optional<ConfigRecibos> recibos;
    std::optional<ErrorBD> error_recibos;
    QImage logotipo;
};

namespace {

// The logo of the program folder's data; a null picture when there is none that reads.
QImage leer_logotipo()
{
    const QString ruta = buscar_fichero(ruta_datos(QStringLiteral("Logotipo.jpg")));
    QImage imagen;
    if (!ruta.isEmpty()) {
        acceso_disco("lectura de imagen", ruta);
        // A failed load leaves the image null, so a missing file and an unreadable one look the
        // same to the caller.
        imagen.load(ruta);
    }
    return imagen;
}

} // namespace

// Runs inside leer_aparte, so it touches no control and shows no message. The currency and the
// invoice settings are each caught on their own: if one cannot be read, the other and the logo
// still arrive.
Ficha_Configuracion_General::Lectura Ficha_Configuracion_General::leer_configuracion()
{
    Lectura l;
    l.colores = leer_colores_ajustes();
    try {
        l.moneda = leer_moneda();
    } catch (const ErrorBD& e) {
        // The exception ends with this handler, so a copy travels back in the result and is logged
        // once the windows are in charge again.
        l.error_moneda = e;
    }
    try {
        l.recibos = leer_config_recibos_ajustes();
    } catch (const ErrorBD& e) {
        // Carried back in the same way, but cargar_recibos shows this one to the user.
        l.error_recibos = e;
    }
    l.logotipo = leer_logotipo();
    return l;
}

void Ficha_Configuracion_General::cargar()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{Frame_Moneda, Frame_Colores_0, Frame_Colores_1, Check_Recibos, Check_Facturas})
        pintar_control(w, g_paleta.color_fondo, QPalette::Window);
    for (QPushButton* b : {Command_Guardar_Colores, Command_Guardar_Moneda, Command_Examinar, Command_Foto_Empresa})
        pintar_control(b, g_paleta.color_resalte);
    Combo_Decimales->clear();
    Combo_Decimales->addItems({QStringLiteral("+,00"), QStringLiteral("-,00")});
    // addItems makes the first entry current; without this the box would read "+,00" even when no
    // stored value could be loaded.
    Combo_Decimales->setCurrentIndex(-1);
    Combo_Decimales->setEditText(QString());
    // Opening value, which stays when there is no row, the row cannot be read or its label is
    // empty.
    Text_Impuesto->setText(QStringLiteral("% IVA"));
    // The controls are filled after this returns, from the result alone, so all the disk and
    // database work is over by then.
    const Lectura l = leer_aparte([] { return leer_configuracion(); });
    cargar_colores_html(l.colores);
    cargar_moneda_impuesto(l);
    cargar_recibos(l);
    mostrar_logotipo(l.logotipo);
}

// --- colours -----------------------------------------------------------------------------

void Ficha_Configuracion_General::cargar_colores_html(const ColoresHtml& c)
{
    // The starting point for the next save: guardar_colores leaves out the colours that still
    // match these.
    colores_mostrados = c;
    poner_fondo(Label_CLetra, c.letras);
    poner_fondo(Label_CLetraDatos, c.letra_datos);
    poner_fondo(Label_Ctitulo, c.titulo);
    poner_fondo(Label_Cbordes, c.bordes);
    poner_fondo(Label_CFondo, c.tabla);
    // Loading also sets the running program's colours, so any picked earlier but not saved are
    // replaced by the stored ones when the screen opens.
    g_ajustes.html_color_letras = QString::number(c.letras);
    g_ajustes.html_color_letra_datos = QString::number(c.letra_datos);
    g_ajustes.html_color_titulo = QString::number(c.titulo);
    // g_ajustes keeps the border colour as a number and the other four as text, hence the missing
    // conversion here and in the save.
    g_ajustes.html_color_bordes = c.bordes;
    g_ajustes.html_color_tabla = QString::number(c.tabla);
}

// Shared by the five swatches: opens the colour dialog on black, then paints the swatch and passes
// the number to `guardar`. That is a plain function pointer, so the lambdas given to it can
// capture nothing and write straight to g_ajustes.
void Ficha_Configuracion_General::elegir_color(QLabel* muestra_color, void (*guardar)(long))
{
    const std::optional<QColor> color = dialogos().elegir_color(this, QColor(Qt::black));
    // A colour numbered 0 is treated like a cancelled dialog: neither the swatch nor g_ajustes
    // changes.
    if (!color || numero_color(*color) == 0) return;
    poner_fondo(muestra_color, numero_color(*color));
    // Takes effect in memory at once; colores.ini is not touched until Command_Guardar_Colores is
    // pressed.
    guardar(numero_color(*color));
}

void Ficha_Configuracion_General::Label_Ctitulo_Click()
{
    elegir_color(Label_Ctitulo, [](long n) { g_ajustes.html_color_titulo = QString::number(n); });
}
void Ficha_Configuracion_General::Label_CLetraDatos_Click()
{
    elegir_color(Label_CLetraDatos, [](long n) { g_ajustes.html_color_letra_datos = QString::number(n); });
}
void Ficha_Configuracion_General::Label_CLetra_Click()
{
    elegir_color(Label_CLetra, [](long n) { g_ajustes.html_color_letras = QString::number(n); });
}
void Ficha_Configuracion_General::Label_Cbordes_Click()
{
    elegir_color(Label_Cbordes, [](long n) { g_ajustes.html_color_bordes = n; });
}
void Ficha_Configuracion_General::Label_CFondo_Click()
{
    elegir_color(Label_CFondo, [](long n) { g_ajustes.html_color_tabla = QString::number(n); });
}

void Ficha_Configuracion_General::Command_Guardar_Colores_Click()
{
    ColoresHtml c;
    // The colours come from g_ajustes, not from the swatches, which only display them. toLong
    // gives 0 for a text that is not a number.
    c.titulo = g_ajustes.html_color_titulo.toLong();
    c.letra_datos = g_ajustes.html_color_letra_datos.toLong();
    c.letras = g_ajustes.html_color_letras.toLong();
    c.bordes = g_ajustes.html_color_bordes;
    c.tabla = g_ajustes.html_color_tabla.toLong();
    try {
        // Copied so that the save works on its own value and not on the screen's member.
        const auto mostrados = colores_mostrados;
        guardar_aparte([&] { guardar_colores(c, mostrados); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    // Moved forward only after a successful write. If the border goes from 12961735 to 255 and is
    // saved, 255 becomes the value shown, and a second save finds no difference. After a failure
    // the old value stays, so the change is tried again.
    colores_mostrados = c;
    mensaje(QStringLiteral("Los colores han sido almacenados correctamente."), Botones::Aceptar, Icono::Informacion);
}

// --- currency, tax label, decimals and receipts ---------------------------------------------------

void Ficha_Configuracion_General::cargar_moneda_impuesto(const Lectura& l)
{
    // The boxes keep their opening values when the row cannot be read.
    if (l.error_moneda) registrar_fallo(*l.error_moneda);
    const std::optional<Moneda>& m = l.moneda;
    // Reached with no error too, when the table is empty; the opening values then stay in the
    // boxes.
    if (!m) return;
    Text_Empresa_12->setText(m->simbolo);
    // An empty optional is not equal to 0, so Null shows "-,00". A stored 0 gives "+,00" and a
    // stored 1 or 2 gives "-,00", which agrees with how the save turns the text into 0 or 1.
    Combo_Decimales->setEditText(m->decimales == 0 ? QStringLiteral("+,00") : QStringLiteral("-,00"));
    // An empty label does not replace the "% IVA" set by cargar.
    if (!m->impuesto.isEmpty()) Text_Impuesto->setText(m->impuesto);
}

void Ficha_Configuracion_General::cargar_recibos(const Lectura& l)
{
    // Without a value the defaults apply: receipts ticked, no series and first invoice number 1.
    const ConfigRecibos r = l.recibos.value_or(ConfigRecibos());
    // Stays empty after a failed read, so the defaults on screen are not taken for values that
    // config.ini holds.
    recibos_mostrados = l.recibos;
    // The boxes show the defaults; a save is refused while the file cannot be read.
    if (l.error_recibos) mostrar_error(*l.error_recibos, Icono::Ninguno);
    // Both boxes are set here as opposites, because setChecked does not run the click handlers
    // that keep them apart.
    Check_Recibos->setChecked(r.recibos);
    Check_Facturas->setChecked(!r.recibos);
    Text_Serie->setText(r.serie);
    Text_Fac_Inicial->setText(r.n_fac);
}

void Ficha_Configuracion_General::Check_Recibos_Click()
{
    // Ticking one box unticks the other, but unticking does not tick the other, so both can be
    // off. The save looks at Check_Recibos alone and then stores invoices.
    if (Check_Recibos->isChecked()) Check_Facturas->setChecked(false);
}

void Ficha_Configuracion_General::Check_Facturas_Click()
{
    if (Check_Facturas->isChecked()) Check_Recibos->setChecked(false);
}

void Ficha_Configuracion_General::Command_Guardar_Moneda_Click()
{
    ConfiguracionGeneral c;
    c.simbolo = Text_Empresa_12->text();
    c.impuesto = Text_Impuesto->text();
    c.decimales = Combo_Decimales->currentText();
    // Invoices unless "El sistema emite recibos" is ticked.
    c.recibos.recibos = Check_Recibos->isChecked();
    c.recibos.serie = Text_Serie->text();
    c.recibos.n_fac = Text_Fac_Inicial->text().trimmed(); // as it is checked and stored
    // Lets the save tell the keys the user changed from those left as they were shown.
    c.mostrados = recibos_mostrados;
    try {
        // The number is checked before anything is written, so the two refusals below return with
        // nothing stored and the user's text still in the boxes.
        switch (guardar_aparte([&c] { return guardar_configuracion_general(c); })) {
        case ResultadoConfiguracion::Guardada: break;
        case ResultadoConfiguracion::NumeroFacturaNoNumerico:
            mensaje(QStringLiteral("El campo 'NºFac inicial' es un campo numérico. Imposible almacenar los datos."),
                    Botones::Aceptar, Icono::Critico);
            return;
        case ResultadoConfiguracion::NumeroFacturaFueraDeLimites:
            // %1 becomes 18 and is taken from the constant, so the message follows if the limit is
            // changed.
            mensaje(QStringLiteral("El campo 'NºFac inicial' debe ser un número entero mayor que 0, de %1 cifras "
                                   "como mucho. Imposible almacenar los datos.")
                        .arg(CIFRAS_NUMERO_FACTURA),
                    Botones::Aceptar, Icono::Critico);
            return;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    // Takes the saved values as the new starting point. When the opening read failed there was
    // none, and it stays empty, so a later save again has nothing to compare with.
    if (recibos_mostrados) recibos_mostrados = c.recibos;
    // The running program takes the new values from here on. A refused or failed save has already
    // returned, so g_ajustes keeps matching what was stored before.
    g_ajustes.emitir_recibos = c.recibos.recibos;
    g_ajustes.serie_factura = c.recibos.serie;
    g_ajustes.numero_factura_inicial = c.recibos.n_fac;
    mensaje(QStringLiteral("La configuración ha sido almacenada correctamente."), Botones::Aceptar, Icono::Informacion);
    g_ajustes.simbolo_moneda = c.simbolo;
    g_ajustes.texto_impuesto = c.impuesto;
}

// --- pictures -----------------------------------------------------------------------------------

void Ficha_Configuracion_General::mostrar_logotipo(const QImage& imagen)
{
    // The conversion to a pixmap is done here, on the window side. A null image gives a null
    // pixmap, which leaves the label without a picture.
    Logotipo->setPixmap(QPixmap::fromImage(imagen));
    // The note stays when there is no logo that can be shown.
    Label_Nota->setVisible(imagen.isNull());
}

// Lets the user choose a JPG, puts its path in `ruta` and copies the file under the fixed name
// `nombre`. True means that the copy was made; every failure apart from a cancelled dialog has
// been reported by then, so callers need no message of their own for it.
bool Ficha_Configuracion_General::elegir_imagen(CajaTexto* ruta, const QString& nombre)
{
    ruta->setText(dialogos().abrir_fichero(this, QStringLiteral("Examinar"), QString(),
                                           QStringLiteral("Imagenes JPG (*.jpg *.JPG *.Jpg)")));
    // A cancelled dialog gives an empty path. The box was already overwritten, so it ends up empty
    // as well.
    if (ruta->text().isEmpty()) return false;
    // The dialog's filter narrows what is listed but is no guarantee, so the ending is checked
    // again: "foto.png" is refused, "FOTO.JPG" is accepted.
    if (!es_imagen_jpg(ruta->text())) {
        mensaje(QStringLiteral("Unicamente puede indicar imagenes .jpg"), Botones::Aceptar, Icono::Critico);
        ruta->clear();
        return false;
    }
    try {
        // The copy (a write and its sync) is a save, beside the windows.
        guardar_aparte([origen = ruta->text(), nombre] { copiar_imagen(origen, nombre); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        // The chosen path stays in the box, unlike after a wrong ending, where it is cleared.
        return false;
    }
    return true;
}

void Ficha_Configuracion_General::Command_Examinar_Click()
{
    if (!elegir_imagen(Text_Empresa_10, QStringLiteral("logotipo.jpg"))) return;
    mensaje(QStringLiteral("El logotipo ha sido almacenado correctamente"), Botones::Aceptar, Icono::Informacion);
    // Reads the logo back from disk through the same search as at opening, not from the file the
    // user chose, so the screen shows the picture the program will find.
    mostrar_logotipo(leer_aparte([] { return leer_logotipo(); }));
}

void Ficha_Configuracion_General::Command_Foto_Empresa_Click()
{
    // The result is not needed: failures have been reported, and this screen has no preview of the
    // company picture to refresh.
    elegir_imagen(Text_Empresa_11, QStringLiteral("empresa.jpg"));
}

} // namespace velmora
