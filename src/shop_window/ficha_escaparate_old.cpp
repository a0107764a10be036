/*
 * Gives a property up to four shop-window photos and four sheet colours, and produces a sheet with
 * one photo or four. Choosing a property empties the previews and refills the slots from the saved
 * colours and photo list. Browsing copies a picture into the photos folder and changes one slot in
 * memory; the save handlers write the slots back. Generating saves the list, reads it again by
 * property id and passes full paths to generar_hoja_escaparate. The slots sit in one static object
 * shared by every instance of the screen, while the chosen id belongs to the instance.
 */
#include "shop_window/ficha_escaparate_old.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/trabajo_aparte.h"
#include "data/acceso_disco.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "properties/casas_servicios.h"
#include "shop_window/hoja_escaparate.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace velmora {

namespace {

// The colour and photo slots live as long as the program, as the screen has always kept them.
struct EstadoAntiguo {
    // An empty entry means the colour is not set, which generar() refuses. The index is the slot
    // number used by muestras() and elegir_color().
    ColoresConf colores;
    std::array<bool, 4> de_paleta{}; // the value is a palette text (written quoted)
    std::array<QString, 4> fotos;    // file names inside the photos folder
};
EstadoAntiguo& estado()
{
    // Built on the first call and kept until the program ends, so closing the screen does not lose
    // the slots.
    static EstadoAntiguo e;
    return e;
}

// These texts are both the items of the combo and the keys Command_Generar_Click compares, so each
// is written once here.
const QString PLANTILLA_1 = QStringLiteral("Plantilla 1 Imagen");
const QString PLANTILLA_4 = QStringLiteral("Plantilla 4 Imágenes");

} // namespace

Ficha_Escaparate_OLD::Ficha_Escaparate_OLD(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Escaparate_OLD"));
    setWindowTitle(QStringLiteral("Velmora"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 9900, 7500);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));
    crear_titulo(c, QStringLiteral("Escaparate"), 9900);
    crear_etiqueta(c, QStringLiteral("Label_Vivienda"), QStringLiteral("Seleccione la Vivienda:"), 240, 480, 2160, 255);
    Cmbo_Casas = crear_control<Desplegable>(c, QStringLiteral("Cmbo_Casas"), 2400, 450, 4500, 315);
    Picture_Buscar = crear_control<QToolButton>(c, QStringLiteral("Picture_Buscar"), 6960, 420, 435, 375);
    Picture_Buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Picture_Buscar->setToolTip(QStringLiteral("Buscar Vivienda"));
    Picture_Buscar->setAutoRaise(true);

    Frame_Fotos = crear_control<QGroupBox>(c, QStringLiteral("Frame_Fotos"), 120, 960, 9660, 6420);
    Frame_Fotos->setTitle(QStringLiteral("Escaparate"));
    // Stays hidden until Cmbo_Casas_Click has a valid property, since the photo handlers inside it
    // work on id_casa_.
    Frame_Fotos->hide();
    QWidget* f = Frame_Fotos;
    crear_etiqueta(f, QStringLiteral("Label_Imagenes"), QStringLiteral("Seleccione las Imágenes:"), 120, 300, 3000,
                   255);
    // One row per photo slot, 420 apart: the tops are 600, 1020, 1440 and 1860, which leaves the
    // save button at 2340 clear. The click lambda takes k by value because the loop variable is
    // gone by the time the button is pressed.
    for (int k = 0; k < 4; ++k) {
        const int arriba = 600 + 420 * k;
        crear_etiqueta(f, QStringLiteral("Label_Orden_%1").arg(k), QStringLiteral("%1ª").arg(k + 1), 120, arriba + 30,
                       360, 255);
        Text_Foto[k] = crear_control<CajaTexto>(f, QStringLiteral("Text_Foto_%1").arg(k), 480, arriba, 3300, 315);
        command_examinar[k] = crear_boton(f, QStringLiteral("command_examinar_%1").arg(k), QStringLiteral("Examinar"),
                                          3840, arriba - 15, 1080, 345);
        connect(command_examinar[k], &QPushButton::clicked, this, [this, k] { command_examinar_Click(k); });
    }
    Command_Guardar_Imagenes = crear_boton(f, QStringLiteral("Command_Guardar_Imagenes"),
                                           QStringLiteral("Guardar Imagenes"), 480, 2340, 1800, 375);
    Label_Imagenes_Guardadas = crear_etiqueta(f, QStringLiteral("Label_Imagenes_Guardadas"),
                                              QStringLiteral("* Las imágenes han sido almacenadas correctamente."), 120,
                                              2760, 4800, 255);
    Label_Imagenes_Guardadas->setStyleSheet(QStringLiteral("color: red;"));
    Label_Imagenes_Guardadas->hide();

    Frame_Colores = crear_control<QGroupBox>(f, QStringLiteral("Frame_Colores"), 120, 3120, 4800, 2100);
    Frame_Colores->setTitle(QStringLiteral("Personalizar Colores"));
    const std::array<const char*, 4> rotulos = {"Titulares", "Bordes", "Letra Titulares", "Letra Texto"};
    const std::array<const char*, 4> nombres = {"Picture_Titulares", "Picture_Bordes", "Picture_Letra_Titulares",
                                                "Picture_Letra_Ficha"};
    std::array<QLabel*, 4> m{};
    for (int i = 0; i < 4; ++i) {
        // Two columns by two rows: i = 3 gives column 1 and row 1, so left 135 + 2310 = 2445 and
        // top 300 + 660 = 960.
        const int izquierda = 135 + 2310 * (i % 2), arriba = 300 + 660 * (i / 2);
        crear_etiqueta(Frame_Colores, QStringLiteral("Label_Color_%1").arg(i), QString::fromUtf8(rotulos[i]), izquierda,
                       arriba, 1890, 240);
        m[i] = crear_muestra_color(Frame_Colores, QString::fromLatin1(nombres[i]), izquierda, arriba + 255, 285);
        al_pulsar(m[i], [this, i] { elegir_color(i); });
    }
    // The order of the two name tables above fixes which swatch belongs to which colour slot.
    // Moving an entry there means moving it here and in muestras() too.
    Picture_Titulares = m[0];
    Picture_Bordes = m[1];
    Picture_Letra_Titulares = m[2];
    Picture_Letra_Ficha = m[3];
    Boton_Guardar_Colores = crear_boton(Frame_Colores, QStringLiteral("Boton_Guardar_Colores"),
                                        QStringLiteral("Guardar Colores"), 1500, 1620, 1800, 375);

    crear_etiqueta(f, QStringLiteral("Label_Vista_Previa"), QStringLiteral("Vista Previa Imágenes:"), 5160, 300, 3000,
                   255);
    for (int k = 0; k < 4; ++k) {
        // Same two by two grid for the previews: k = 3 lands at left 7350, top 2400.
        Picture_Escaparate[k] = crear_control<QLabel>(f, QStringLiteral("Picture_Escaparate_%1").arg(k),
                                                      5160 + 2190 * (k % 2), 600 + 1800 * (k / 2), 2100, 1710);
        Picture_Escaparate[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Stretches the picture to the label's size without keeping its proportions, so the
        // preview's shape says nothing about the printed one.
        Picture_Escaparate[k]->setScaledContents(true);
    }
    crear_etiqueta(f, QStringLiteral("Label_Plantilla"), QStringLiteral("Seleccione la Plantilla:"), 5160, 4380, 3000,
                   255);
    Combo_Plantilla = crear_control<Desplegable>(f, QStringLiteral("Combo_Plantilla"), 5160, 4680, 2700, 315);
    // Editable so that cargar() can show a prompt that is not an item; it also means the text may
    // be anything the user types.
    Combo_Plantilla->setEditable(true);
    Command_Generar = crear_boton(f, QStringLiteral("Command_Generar"), QStringLiteral("Generar"), 7980, 4665, 1200,
                                  345);

    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(this), c, static_cast<QWidget*>(Frame_Colores)})
        pintar_control(w, g_paleta.color_fondo, QPalette::Window);
    for (QPushButton* b : command_examinar) pintar_control(b, g_paleta.color_fondo);
    pintar_control(Boton_Guardar_Colores, g_paleta.color_fondo);
    pintar_control(Command_Guardar_Imagenes, g_paleta.color_fondo);
    pintar_control(Command_Generar, g_paleta.color_resalte);

    al_escoger(Cmbo_Casas, this, [this] { Cmbo_Casas_Click(); });
    connect(Picture_Buscar, &QToolButton::clicked, this, [this] { abrir_ficha_buscar(this); });
    connect(Command_Guardar_Imagenes, &QPushButton::clicked, this, [this] { Command_Guardar_Imagenes_Click(); });
    connect(Boton_Guardar_Colores, &QPushButton::clicked, this, &Ficha_Escaparate_OLD::Boton_Guardar_Colores_Click);
    connect(Command_Generar, &QPushButton::clicked, this, &Ficha_Escaparate_OLD::Command_Generar_Click);
}

void Ficha_Escaparate_OLD::olvidar_slots() { estado() = {}; }

// Swatches in slot order: 0 headings, 1 borders, 2 heading letters, 3 text letters. It must match
// the order of EstadoAntiguo::colores, because pintar_muestras pairs the two by index.
std::array<QLabel*, 4> Ficha_Escaparate_OLD::muestras() const
{
    return {Picture_Titulares, Picture_Bordes, Picture_Letra_Titulares, Picture_Letra_Ficha};
}

void Ficha_Escaparate_OLD::cargar()
{
    Cmbo_Casas->clear();
    try {
        // The list is read through leer_aparte and each item keeps the property's id as its data,
        // which is what activar() and Cmbo_Casas_Click look at. A failed read is reported and
        // leaves no property chosen.
        llenar_lista(Cmbo_Casas, leer_aparte([] { return todas_las_casas(); }), &CasaDireccion::direccion,
                     &CasaDireccion::id);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    Cmbo_Casas->setCurrentIndex(-1);
    Combo_Plantilla->addItems({PLANTILLA_1, PLANTILLA_4});
    Combo_Plantilla->setCurrentIndex(-1);
    // Has to come after the index is set to -1, which clears the edit text. The prompt equals
    // neither template name, so generating with it still in place produces no sheet.
    Combo_Plantilla->setEditText(QStringLiteral("Plantilla..."));
}

void Ficha_Escaparate_OLD::activar()
{
    if (g_casas.direccion_casa_preseleccionada.isEmpty()) return;
    // The id is taken before the preselection is reset on the next line. Resetting at once makes
    // the request count a single time, even when the property turns out not to be in the list.
    const qint64 id = casa_preseleccionada();
    preseleccionar_casa(0, QString());
    const int i = Cmbo_Casas->findData(id);
    if (i < 0) return;
    Cmbo_Casas->setCurrentIndex(i);
    // Called directly so the property is loaded even if the index was already i and the combo had
    // no change to announce.
    Cmbo_Casas_Click();
}

void Ficha_Escaparate_OLD::pintar_muestras()
{
    const auto m = muestras();
    // Slots without a value are skipped, so their swatch keeps the look it had.
    for (int i = 0; i < 4; ++i)
        if (estado().colores[i]) pintar_control(m[i], QString::number(*estado().colores[i]), QPalette::Window);
    // Slot 1 is the border colour, which is also a program-wide setting; it is updated with every
    // repaint, before anything is saved.
    if (estado().colores[1]) g_ajustes.html_color_bordes = *estado().colores[1];
}

void Ficha_Escaparate_OLD::Cmbo_Casas_Click()
{
    EstadoAntiguo& s = estado();
    // Previews and photo slots are emptied before anything is read, so the former property's
    // pictures cannot remain under the new one.
    for (QLabel* p : Picture_Escaparate) p->clear();
    s.fotos = {};
    s.colores = leer_escaparate_conf(s.colores);
    // The palette defaults come in only when all four colours are missing. With one colour set and
    // three empty, the gaps stay and generar() asks for them. The first three defaults are palette
    // texts and are flagged as such; the last is a plain 0.
    if (!s.colores[0] && !s.colores[1] && !s.colores[2] && !s.colores[3]) {
        s.colores = {g_paleta.color_fondo.toLong(), g_paleta.color_cabecera.toLong(), g_paleta.color_cabecera.toLong(),
                     0L};
        s.de_paleta = {true, true, true, false};
    }
    pintar_muestras();
    pintar_control(Frame_Fotos, g_paleta.color_fondo, QPalette::Window);
    // The property is the item chosen, by its id: an address is never looked up as text.
    const int i = Cmbo_Casas->currentIndex();
    // With nothing chosen the id is 0 and the shared id_casa_combo becomes an empty string, not
    // "0".
    id_casa_ = i >= 0 ? Cmbo_Casas->itemData(i).toLongLong() : 0;
    g_casas.id_casa_combo = id_casa_ > 0 ? QString::number(id_casa_) : QString();
    if (id_casa_ <= 0) return;
    Frame_Fotos->show();
    s.fotos = leer_lista_fotos(id_casa_);
    // Empty slots leave their preview blank, and so does a file that cannot be loaded, since its
    // pixmap is null.
    for (int k = 0; k < 4; ++k)
        if (!s.fotos[k].isEmpty()) Picture_Escaparate[k]->setPixmap(QPixmap(carpeta_fotos_escaparate() + s.fotos[k]));
}

// Browses for the photo of slot k, copies it under a name made from property, slot and extension,
// and previews the copy. The slot changes only at the very end, so cancelling, a wrong type or a
// failed copy leaves its name as it was. The database list is untouched until the images are
// saved.
void Ficha_Escaparate_OLD::command_examinar_Click(int k)
{
    // The "saved" notice stops being true once a slot may change.
    Label_Imagenes_Guardadas->hide();
    const QString origen = dialogos().abrir_fichero(this, QString(), QString(), QString());
    Text_Foto[k]->setText(origen);
    if (origen.isEmpty()) return;
    const QString carpeta = carpeta_fotos_escaparate();
    const std::optional<QString> extension = extension_foto_escaparate(origen);
    // Without an accepted extension the name is empty and destino is just the folder; the job
    // below returns before using it as a file.
    const QString nombre = extension ? nombre_foto_escaparate(id_casa_, k, *extension) : QString();
    const QString destino = carpeta + nombre;
    struct Copia {
        QString error;
        QImage vista;
    };
    // The folder, the copy and the picture shown are made and read beside the windows.
    const Copia copia = guardar_aparte([&carpeta, &origen, &destino, &extension] {
        Copia c;
        crear_carpetas(carpeta);
        if (!extension) return c;
        // The old photo stays until the new one is there whole.
        if (!mismo_fichero(origen, destino)) c.error = copiar_entero(origen, destino);
        if (c.error.isEmpty()) {
            acceso_disco("lectura de imagen", destino);
            c.vista.load(destino);
        }
        return c;
    });
    if (!extension) {
        mensaje(QStringLiteral("No es un archivo válido, seleccione imagenes JPG o GIF"));
        Text_Foto[k]->clear();
        return;
    }
    if (!copia.error.isEmpty()) {
        // Reported rather than left silent: the slot keeps what it had.
        mensaje(
            copia.error + u' '
            + QStringLiteral("El archivo está siendo usado, compruebe que no esté seleccionada la imagen o abierta en "
                             "otro programa."));
        return;
    }
    if (copia.vista.isNull()) return;
    Picture_Escaparate[k]->setPixmap(QPixmap::fromImage(copia.vista));
    estado().fotos[k] = nombre;
}

// Returns true only when the list was written. Slot 0 is compulsory, while slots 1 to 3 may be
// empty.
bool Ficha_Escaparate_OLD::Command_Guardar_Imagenes_Click()
{
    if (estado().fotos[0].isEmpty()) {
        mensaje(QStringLiteral("Debe indicar como mínimo una imagen para poder generar la plantilla."),
                Botones::Aceptar, Icono::Exclamacion);
        return false;
    }
    try {
        guardar_lista_fotos(id_casa_, estado().fotos);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return false;
    }
    Label_Imagenes_Guardadas->show();
    return true;
}

void Ficha_Escaparate_OLD::elegir_color(int slot)
{
    const std::optional<QColor> elegido = dialogos().elegir_color(this, QColor(Qt::black));
    // A colour whose number is 0 is treated like a cancelled dialog: the slot keeps its value.
    if (!elegido || numero_color(*elegido) == 0) return;
    estado().colores[slot] = numero_color(*elegido);
    // The value is now a plain number, so it must no longer be saved as a palette text.
    estado().de_paleta[slot] = false;
    pintar_muestras();
}

void Ficha_Escaparate_OLD::Boton_Guardar_Colores_Click()
{
    try {
        guardar_escaparate_conf(estado().colores, estado().de_paleta);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    mensaje(QStringLiteral("Los colores han sido almacenados."), Botones::Aceptar, Icono::Informacion);
}

void Ficha_Escaparate_OLD::Command_Generar_Click()
{
    // Saved first because generar() takes the photos from the stored list, not from the slots.
    Command_Guardar_Imagenes_Click();
    const QString t = Combo_Plantilla->currentText();
    if (t == PLANTILLA_1) plantilla_1_foto();
    else if (t == PLANTILLA_4) plantilla_4_fotos();
}

void Ficha_Escaparate_OLD::plantilla_1_foto()
{
    generar(1, QStringLiteral("Debe que asignar los colores y posteriormente guardarlos."));
}

void Ficha_Escaparate_OLD::plantilla_4_fotos()
{
    generar(4, QStringLiteral("Debe asignar los colores y posteriormente guardarlos."));
}

// The older sheets are drawn by the current layout "Ficha Escaparate" with one or four photos.
void Ficha_Escaparate_OLD::generar(int fotos, const QString& aviso_colores)
{
    // Any missing colour stops the sheet, with the notice the caller supplied, before the photos
    // are looked at.
    EstadoAntiguo& s = estado();
    for (const std::optional<long>& c : s.colores)
        if (!c) {
            mensaje(aviso_colores, Botones::Aceptar, Icono::Critico);
            return;
        }
    if (s.fotos[0].isEmpty()) {
        mensaje(QStringLiteral("Para generar una plantilla debe seleccionar las imágenes"), Botones::Aceptar,
                Icono::Informacion);
        return;
    }
    const std::array<QString, 4> lista = leer_lista_fotos(id_casa_);
    std::array<QString, 7> rutas;
    // Slots count from 0 and sheet paths from 1, so slot k goes to rutas[k + 1]. With four photos
    // and slot 2 empty, paths 1, 2 and 4 are filled and 3 stays empty; with one photo only path 1
    // is filled.
    for (int k = 0; k < fotos; ++k) {
        s.fotos[k] = lista[k];
        if (!lista[k].isEmpty()) rutas[k + 1] = carpeta_fotos_escaparate() + lista[k];
    }
    generar_hoja_escaparate(id_casa_,
                            fotos == 1 ? QStringLiteral("Ficha Escaparate 1 Foto")
                                       : QStringLiteral("Ficha Escaparate 4 Fotos"),
                            rutas, this);
}

} // namespace velmora
