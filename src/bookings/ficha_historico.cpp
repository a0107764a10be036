/*
 * Fills and drives a browser of archived bookings whose whole behaviour sits in one base class;
 * the two subclasses supply a layout description and, for the rentals, a date filter. Loading
 * counts the rows and fills the grid from one and the same filter, then shows the total. Clicking
 * a row stores its property and client ids in the shared g_casas and g_clientes, and the two card
 * buttons read them from there. The button bar is therefore hidden on loading and shown once a row
 * with data has been clicked.
 */
#include "bookings/ficha_historico.h"

#include "clients/clientes_servicios.h"
#include "core/cargando.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_comunes.h"
#include "data/traspasos_listados.h"
#include "properties/casas_servicios.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

namespace velmora {

namespace {
constexpr int ULTIMA = 7;
} // namespace

// Both screens share this layout, and alquilados only picks between two close sets of positions:
// the grid starts at x 285 for the rentals and 255 for the reservations. The texts in Diseno are
// plain char pointers, so they go through fromUtf8 to keep accents such as the one in "Histórico".
Ficha_Historico::Ficha_Historico(const Diseno& d, QWidget* padre) : Pantalla(padre), tabla_(d.tabla)
{
    const bool alquilados = d.tabla == TablaHistorico::Alquilados;
    setObjectName(QString::fromUtf8(d.nombre));
    setWindowTitle(QStringLiteral("Velmora"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    c->setAutoFillBackground(true);
    titulo_ = crear_etiqueta(c, QString::fromUtf8(d.nombre_titulo), QString::fromUtf8(d.titulo), alquilados ? 60 : 90,
                             60, alquilados ? 14550 : 14580, 330);
    titulo_->setAlignment(Qt::AlignCenter);
    titulo_->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    contador_ = crear_etiqueta(c, QString::fromUtf8(d.nombre_contador), QString(), alquilados ? 12330 : 12435,
                               alquilados ? 165 : 120, alquilados ? 2175 : 2160, alquilados ? 210 : 255);
    contador_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    contador_->setFont(letra(QStringLiteral("Verdana"), 8.25));

    grid_ = crear_control<GridLista>(c, QString::fromUtf8(d.nombre_grid), alquilados ? 285 : 255, 375,
                                     alquilados ? 14235 : 14325, alquilados ? 6510 : 6600);
    // The first two columns have width 0, yet grid_Click reads the property id and the client id
    // from them by position, and sorting uses column 0. Moving either one breaks the card buttons.
    grid_->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                           {QStringLiteral("ID Cliente"), 0, Dato::Entero},
                           {QStringLiteral("Dirección"), 3000},
                           {QStringLiteral("Nombre"), 2500},
                           {QStringLiteral("Apellidos"), 2500},
                           {QStringLiteral("Modo"), 1700},
                           {QStringLiteral("Desde"), 1900, Dato::Fecha},
                           {QStringLiteral("Hasta"), 1900, Dato::Fecha}});
    grid_->modelo()->poner_filas(1);
    // A header click sorts by the hidden property id, whichever header it was.
    grid_->ordenar_al_pulsar(false);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) { pulsar_cabecera(); });
    connect(grid_, &GridLista::pulsada, this, [this](int fila, int) { grid_Click(fila); });

    barra_ = alquilados ? crear_barra_opciones(c, 255, 6975, 14280, 840)
                        : crear_barra_opciones(c, 270, 7080, 14355, 855);
    barra_.Frame_Opciones->setObjectName(QString::fromUtf8(d.nombre_marco));
    // The suffix ends the buttons' object names: an empty one gives Picture_Ver_Casa, "1" gives
    // Picture_Ver_Casa1.
    const QString sufijo = QString::fromUtf8(d.sufijo_botones);
    ver_casa_ = crear_boton_imagen(barra_.Frame_Opciones, QStringLiteral("Picture_Ver_Casa") + sufijo,
                                   QStringLiteral("Ver Ficha"), DibujoBoton::Ficha, alquilados ? 5010 : 5205, 75);
    ver_cliente_ = crear_boton_imagen(barra_.Frame_Opciones, QStringLiteral("Picture_Ver_Cliente") + sufijo,
                                      QStringLiteral("Ver Cliente"), DibujoBoton::Reservas, alquilados ? 7620 : 7800,
                                      75);
    colocar_barra_opciones(barra_, 660, {ver_casa_, ver_cliente_});
    connect(ver_casa_, &QToolButton::clicked, this, &Ficha_Historico::Picture_Ver_Casa_Click);
    connect(ver_cliente_, &QToolButton::clicked, this, &Ficha_Historico::Picture_Ver_Cliente_Click);
}

void Ficha_Historico::cargar()
{
    // filtro() is asked once per load, because the rentals' version empties its preset as it
    // answers. The count and the fill share this copy, so the total and the rows describe the same
    // selection.
    const FiltroHistorico f = filtro();
    // Counted beside the windows while the screen is coloured and the loading window shows.
    LecturaAdelantada cuenta([&] { return contar_historico(tabla_, f); });
    colorear_grid(grid_);
    pintar_control(findChild<QWidget*>(QStringLiteral("Cuerpo")), g_paleta.color_fondo, QPalette::Window);
    pintar_control(barra_.Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);
    barra_.Frame_Opciones->hide();

    mostrar_cargando();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Stays 0 when the count fails; the fill still runs and the label then shows 0.
    qint64 total = 0;
    try {
        total = cuenta.tomar();
    } catch (const ErrorBD& e) {
        registrar_fallo(e);
        // The fill below reports what cannot be read.
    }
    poner_total_cargando(total);
    // Rows 1, 3, 5... of the fill in color_resalte, those read as the user scrolls too.
    OpcionesLlenado o{.por_partes = true, .icono_error = Icono::Critico};
    o.fondo_alterno = color_de(g_paleta.color_resalte);
    grid_->llenar_lista([&] { return abrir_historico(tabla_, f); }, o);
    QApplication::restoreOverrideCursor();
    contador_->setText(QStringLiteral("Total Registros:") + QString::number(total));
    cerrar_cargando();
}

void Ficha_Historico::pulsar_cabecera()
{
    // With no current row the first one stands in. If its id is empty there is nothing to sort,
    // and the click is ignored.
    const int actual = std::max(0, grid_->fila_actual());
    if (grid_->texto(actual, 0).isEmpty()) return;
    grid_->ordenar_por(0);
    // Sorting may put another booking in the current row, so the row is selected again to make the
    // stored ids match what is highlighted.
    grid_Click(grid_->fila_actual());
}

void Ficha_Historico::grid_Click(int fila)
{
    // An empty row leaves the bar and the stored ids as they were.
    if (fila < 0 || grid_->texto(fila, 0).isEmpty()) return;
    grid_->poner_celda_actual(fila, 0);
    barra_.Frame_Opciones->show();
    pintar_control(barra_.Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);
    g_casas.id_casa_seleccionada = grid_->texto(fila, 0);
    g_clientes.id_cliente_seleccionado = grid_->texto(fila, 1);
}

void Ficha_Historico::Picture_Ver_Casa_Click() { ver_ficha_casa(g_casas.id_casa_seleccionada); }

void Ficha_Historico::Picture_Ver_Cliente_Click() { ver_ficha_cliente(g_clientes.id_cliente_seleccionado); }

// ---------------------------------------------------------------------------------------------

Ficha_Historico_Alquilados::Ficha_Historico_Alquilados(QWidget* padre)
    : Ficha_Historico({"Ficha_Historico_Alquilados", TablaHistorico::Alquilados, "Historial de Inmuebles Alquilados",
                       "Label19", "Label21", "grid_historicoa", "Frame_Opciones", ""},
                      padre)
{
    // These members are second names for the base's widgets; no new controls are created here.
    Label19 = titulo();
    Label21 = contador();
    grid_historicoa = grid();
    Frame_Opciones = marco();
    Picture_Ver_Casa = ver_casa();
    Picture_Ver_Cliente = ver_cliente();
}

FiltroHistorico Ficha_Historico_Alquilados::filtro()
{
    PresetListado& p = g_listados.sql_listado;
    // A preset of another kind is left untouched for the screen it is meant for, and this one
    // lists everything.
    if (p.tipo != PresetListado::Tipo::HistoricoAlquilados) return {};
    // Both dates are copied out before the preset is emptied, since p refers to the shared object
    // itself. Text that is not an ISO date, an empty one included, gives an invalid QDate.
    const FiltroHistorico f{QDate::fromString(p.desde, Qt::ISODate), QDate::fromString(p.hasta, Qt::ISODate)};
    // Taken once: the menu's next opening lists the whole table.
    p.vaciar();
    if (f.desde.isValid())
        Label19->setText(QStringLiteral("Historico Alquilados, Desde Fecha: ") + formato_fecha(f.desde));
    return f;
}

Ficha_Historico_Reservas::Ficha_Historico_Reservas(QWidget* padre)
    : Ficha_Historico({"Ficha_Historico_Reservas", TablaHistorico::Reservas, "Histórico Reservas", "Label20", "Label22",
                       "grid_historicor", "Frame_Historico_Reservas", "1"},
                      padre)
{
    // As in the rentals' screen, these only alias the base's widgets. filtro() is not overridden,
    // so the filter is the default one.
    Label20 = titulo();
    Label22 = contador();
    grid_historicor = grid();
    Frame_Historico_Reservas = marco();
    Picture_Ver_Casa1 = ver_casa();
    Picture_Ver_Cliente1 = ver_cliente();
}

} // namespace velmora
