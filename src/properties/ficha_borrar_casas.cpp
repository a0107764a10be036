/*
 * Lists properties and switches one of them between active and withdrawn. A click on a row reads
 * that property's present state and shows one of two confirmation panels; accepting writes the new
 * estado and fills the list again. The id read at the click stays in id_elegida_, and the accept
 * buttons act on that, so a search made while a panel is open does not change their target.
 * Withdrawing removes no row: it writes the estado "Borrado" through the same call that writes
 * "Activa".
 */
#include "properties/ficha_borrar_casas.h"

#include "properties/borrado_casas_datos.h"

#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "data/formatos.h"
#include "data/paleta.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace velmora {

namespace {

// Index of Precio, the last column with a heading. The hidden flag comes right after it, so a
// column added in the constructor moves both numbers.
constexpr int ULTIMA_COLUMNA = 7;
constexpr int COLUMNA_ACTIVA = 8; // hidden: 1 when the row's estado is "Activa"

// Paints the icon in code: a green tick of two strokes meeting at (10, 19), or a red cross of two
// diagonals. The pen is 4 wide, so it reaches 2 beyond each point; points kept between 4 and 20
// leave the round ends inside the 24 by 24 square.
QIcon dibujar_respuesta(bool aceptar)
{
    QPixmap p(24, 24);
    // A new QPixmap holds undefined pixels, so without this the strokes would lie on garbage.
    p.fill(Qt::transparent);
    QPainter c(&p);
    c.setRenderHint(QPainter::Antialiasing);
    c.setPen(QPen(aceptar ? QColor(0x20, 0x90, 0x30) : QColor(0xC0, 0x20, 0x20), 4, Qt::SolidLine, Qt::RoundCap));
    if (aceptar) {
        c.drawLine(QPointF(4, 13), QPointF(10, 19));
        c.drawLine(QPointF(10, 19), QPointF(20, 5));
    } else {
        c.drawLine(QPointF(5, 5), QPointF(19, 19));
        c.drawLine(QPointF(19, 5), QPointF(5, 19));
    }
    return QIcon(p);
}

// Drawn once: the panels' four buttons show these two faces on every opening.
const QIcon& icono_respuesta(bool aceptar)
{
    // Function statics are built at the first call, which comes from a widget's constructor. A
    // QPixmap needs the application object to exist, so these cannot become globals of the
    // namespace.
    static const QIcon si = dibujar_respuesta(true), no = dibujar_respuesta(false);
    return aceptar ? si : no;
}

// Makes one answer button. The flag picks both icon and caption, so the two always agree. The
// click is left to the caller, because accepting runs a method of the screen while cancelling just
// hides a panel.
QToolButton* boton_respuesta(QWidget* padre, const QString& nombre, bool aceptar, int izquierda, int arriba)
{
    auto* b = crear_control<QToolButton>(padre, nombre, izquierda, arriba, 1500, 480);
    b->setIcon(icono_respuesta(aceptar));
    b->setText(aceptar ? QStringLiteral("Aceptar") : QStringLiteral("Cancelar"));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Both panels get this same rectangle under the list, which ends at 1080 + 5250 = 6330. They cover
// each other, so one at most may be shown: they start hidden, and grid_borrar_Click hides both
// before it shows either.
QGroupBox* panel(QWidget* padre, const QString& nombre, const QString& titulo)
{
    auto* f = crear_control<QGroupBox>(padre, nombre, 120, 6420, 14400, 1290);
    f->setTitle(titulo);
    f->setFont(letra(QStringLiteral("Verdana"), 8.25));
    f->hide();
    return f;
}

} // namespace

// Only builds and connects the controls; colours, search fields and rows are set in cargar().
Ficha_Borrar_Casas::Ficha_Borrar_Casas(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Borrar_Casas"));
    QWidget* cuerpo = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    Contenido_Casas = crear_control<QFrame>(cuerpo, QStringLiteral("Contenido_Casas_2"), 0, 0, 14655, 8100);

    Label5 = crear_etiqueta(Contenido_Casas, QStringLiteral("Label5"), QStringLiteral("Activar / Desactivar Inmuebles"),
                            0, 90, 14655, 330);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));

    Picture_Buscar = crear_control<QFrame>(Contenido_Casas, QStringLiteral("Picture_Buscar"), 120, 510, 14400, 480);
    // The search list takes its font from here: a font set on the list itself makes Qt
    // build its drop-down at once, a good part of the screen's opening, used or not.
    Picture_Buscar->setFont(letra(QStringLiteral("Verdana"), 8.25));
    auto* etiqueta = crear_etiqueta(Picture_Buscar, QStringLiteral("Label_Buscar"), QStringLiteral("Buscar Inmuebles:"),
                                    120, 90, 1800, 300);
    etiqueta->setFont(letra(QStringLiteral("Segoe UI"), 9.75));
    Text_Vivienda = crear_control<CajaTexto>(Picture_Buscar, QStringLiteral("Text_Vivienda"), 1980, 75, 4500, 330);
    Text_Vivienda->setFont(letra(QStringLiteral("Verdana"), 9));
    Combo_Buscar = crear_control<Desplegable>(Picture_Buscar, QStringLiteral("Combo_Buscar"), 6600, 75, 2400, 330);
    // Picking a field is what starts the search, so the text has to be typed first.
    al_escoger(Combo_Buscar, this, [this](int) { Combo_Buscar_Click(); });

    grid_borrar = crear_control<GridLista>(Contenido_Casas, QStringLiteral("grid_borrar"), 120, 1080, 14400, 5250);
    // The position in this list is the column number used elsewhere: the unnamed ninth entry is
    // number 8, COLUMNA_ACTIVA. Width 0 keeps the ID and that flag out of sight while their values
    // can still be read.
    grid_borrar->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                 {QStringLiteral("Nombre"), 2000},
                                 {QStringLiteral("Apellidos"), 2500},
                                 {QStringLiteral("Dirección"), 3000},
                                 {QStringLiteral("Tipo"), 1750},
                                 {QStringLiteral("Poblacion"), 1800},
                                 {QStringLiteral("Provincia"), 1800},
                                 {QStringLiteral("Precio"), 1050, Dato::Numero},
                                 {QString(), 0, Dato::Entero}});
    grid_borrar->poner_ultima_columna(ULTIMA_COLUMNA);
    grid_borrar->ordenar_al_pulsar(false);
    connect(grid_borrar, &GridLista::pulsada, this, [this](int fila, int col) { grid_borrar_Click(fila, col); });

    Frame_Borrar = panel(Contenido_Casas, QStringLiteral("Frame_Borrar"),
                         QStringLiteral("Confirmación para Eliminar el Inmueble:"));
    Label_Texto_Borrar = crear_etiqueta(Frame_Borrar, QStringLiteral("Label_Texto_Borrar"), QString(), 240, 330, 10200,
                                        720);
    Label_Texto_Borrar->setFont(letra(QStringLiteral("Verdana"), 9.75, true));
    Label_Texto_Borrar->setWordWrap(true);
    Boton_Acepta_Borrar = boton_respuesta(Frame_Borrar, QStringLiteral("Boton_Acepta_Borrar"), true, 10800, 420);
    Boton_Cancela_Borrar = boton_respuesta(Frame_Borrar, QStringLiteral("Boton_Cancela_Borrar"), false, 12480, 420);
    connect(Boton_Acepta_Borrar, &QToolButton::clicked, this, [this] { Boton_Acepta_Borrar_Click(); });
    connect(Boton_Cancela_Borrar, &QToolButton::clicked, Frame_Borrar, &QWidget::hide);

    Frame_Activa = panel(Contenido_Casas, QStringLiteral("Frame_Activa"),
                         QStringLiteral("Confirmación para activar Casas:"));
    Label_Activa = crear_etiqueta(Frame_Activa, QStringLiteral("Label_Activa"), QString(), 240, 330, 10200, 720);
    Label_Activa->setFont(letra(QStringLiteral("Verdana"), 9.75));
    Label_Activa->setWordWrap(true);
    Boton_Activa_Acepta = boton_respuesta(Frame_Activa, QStringLiteral("Boton_Activa_Acepta"), true, 10800, 420);
    Boton_Activa_Cancela = boton_respuesta(Frame_Activa, QStringLiteral("Boton_Activa_Cancela"), false, 12480, 420);
    connect(Boton_Activa_Acepta, &QToolButton::clicked, this, [this] { Boton_Activa_Acepta_Click(); });
    connect(Boton_Activa_Cancela, &QToolButton::clicked, Frame_Activa, &QWidget::hide);

    setTabOrder(Text_Vivienda, Combo_Buscar);
    setTabOrder(Combo_Buscar, grid_borrar);
}

// Brings the screen to its starting state. Colours are applied here and not in the constructor, so
// a palette changed since then is picked up at the next load.
void Ficha_Borrar_Casas::cargar()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Contenido_Casas, Frame_Borrar, Frame_Activa, Boton_Acepta_Borrar,
                                                      Boton_Cancela_Borrar, Boton_Activa_Acepta, Boton_Activa_Cancela})
        colorear_fondo(w, g_paleta.color_fondo);
    colorear_fondo(Picture_Buscar, g_paleta.color_resalte);
    colorear_grid(grid_borrar);

    Combo_Buscar->clear();
    Combo_Buscar->addItems(campos_busqueda_casas());
    // Adding entries to an empty combo selects the first one; -1 leaves no field looking chosen.
    Combo_Buscar->setCurrentIndex(-1);
    ocultar_paneles();
    cargar_todas_casas();
}

void Ficha_Borrar_Casas::ocultar_paneles()
{
    Frame_Borrar->hide();
    Frame_Activa->hide();
}

void Ficha_Borrar_Casas::cargar_todas_casas()
{
    rellenar_grid_borrar_casas([] { return abrir_casas_estado(); });
}

// Shared by the full list and the search, which differ just in the cursor that abrir opens. Rows
// arrive in parts, so the colouring hangs on al_leer; a loop placed after llenar_lista could run
// before the later rows are there. The limits are inclusive: desde 0 and hasta 49 cover 50 rows.
void Ficha_Borrar_Casas::rellenar_grid_borrar_casas(const std::function<Cursor()>& abrir)
{
    ModeloLista* m = grid_borrar->modelo();
    // Withdrawn properties (estado other than "Activa", empty included) in red; the
    // rest keep the grid's black.
    // The first screen at once, the rest as it is read.
    grid_borrar->llenar_lista(abrir, {.por_partes = true, .al_leer = [m](int desde, int hasta) {
                                          const QColor rojo(255, 0, 0);
                                          // An empty flag converts to 0, so such a row also counts
                                          // as withdrawn.
                                          for (int f = desde; f <= hasta; ++f)
                                              if (m->valor(f, COLUMNA_ACTIVA).toLongLong() == 0)
                                                  m->poner_color_letra(f, -1, rojo);
                                      }});
}

// Filters the list by the chosen field and the typed text. An open panel is left alone, which is
// why the accept buttons do not look at the list.
void Ficha_Borrar_Casas::Combo_Buscar_Click()
{
    if (Text_Vivienda->text().isEmpty()) {
        mensaje(QStringLiteral("Primero debe indicar un criterio de búsqueda."), Botones::Aceptar, Icono::Critico);
        Combo_Buscar->setCurrentIndex(-1);
        return;
    }
    const QString campo = Combo_Buscar->currentText(), texto = Text_Vivienda->text();
    rellenar_grid_borrar_casas([&] { return abrir_casas_estado(campo, texto); });
}

// Picks the panel from the state read now, not from the row's colour, which may be out of date: a
// row still black whose property was withdrawn elsewhere gets the activation panel.
void Ficha_Borrar_Casas::grid_borrar_Click(int fila, int columna_pulsada)
{
    const qint64 id = grid_borrar->id(fila);
    // An empty cell does not answer even in a good row: with no Provincia stored, a click there
    // does nothing while one on Nombre works. The test comes before the panels are hidden, so a
    // stray click leaves an open one in place.
    if (grid_borrar->texto(fila, columna_pulsada).isEmpty() || id <= 0) return;
    ocultar_paneles();
    // Cleared before the read, so that after an error or a vanished property no earlier id is left
    // as the target.
    id_elegida_ = 0;
    std::optional<CasaEstado> casa;
    try {
        casa = leer_aparte([id] { return leer_casa_estado(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!casa) return; // deleted from another workstation since the list was filled
    id_elegida_ = casa->id;
    if (casa->activa()) {
        QPalette p = Label_Texto_Borrar->palette();
        p.setColor(QPalette::WindowText, QColor(203, 1, 1));
        Label_Texto_Borrar->setPalette(p);
        poner_texto_en_lineas(Label_Texto_Borrar, QStringLiteral("¿Está seguro que desea desactivar el inmueble de ")
                                                      + casa->nombre + QStringLiteral(" situada en  ")
                                                      + casa->direccion_casa + QStringLiteral("?"));
        Frame_Borrar->show();
    } else {
        poner_texto_en_lineas(Label_Activa, QStringLiteral("El Inmueble de ") + casa->nombre
                                                + QStringLiteral(" situado en  ") + casa->direccion_casa
                                                + QStringLiteral(" está desactivado, ¿Desea activarlo de nuevo?"));
        Frame_Activa->show();
    }
    grid_borrar->marcar_fila(fila);
}

// Withdraws the chosen property. After a refusal or a database error the panel stays open and the
// id is kept, so the user can press again.
void Ficha_Borrar_Casas::Boton_Acepta_Borrar_Click()
{
    // The property named in the panel, whatever the list shows now.
    if (id_elegida_ <= 0) return;
    try {
        // The second question appears only for a let property, since && stops at the first false.
        // Any answer but Si leaves without writing.
        if (leer_aparte([id = id_elegida_] { return casa_alquilada(id); })
            && mensaje(QStringLiteral("El inmueble está alquilado, si lo elimina no podrá asignar ningún pago. "
                                      "¿Realmente desea borrarlo?"),
                       Botones::SiNoPorDefectoNo, Icono::Critico)
                   != Respuesta::Si)
            return;
        guardar_aparte([id = id_elegida_] { return poner_estado_casa(id, QStringLiteral("Borrado")); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    // Cleared only once the write has gone through. The reload brings the full list, even if a
    // search was showing.
    id_elegida_ = 0;
    cargar_todas_casas();
    Frame_Borrar->hide();
}

// Counterpart of Boton_Acepta_Borrar_Click, without a second question. The text written must be
// exactly "Activa", the value the red colouring is decided by.
void Ficha_Borrar_Casas::Boton_Activa_Acepta_Click()
{
    if (id_elegida_ <= 0) return;
    try {
        guardar_aparte([id = id_elegida_] { return poner_estado_casa(id, QStringLiteral("Activa")); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    id_elegida_ = 0;
    cargar_todas_casas();
    Frame_Activa->hide();
}

} // namespace velmora
