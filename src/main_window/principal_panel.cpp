// The day dashboard of the main window: the day grid, the date pick, the pop-up
// entries, the day sheet, the archiving rows and the badges.

#include "agenda/agenda_servicios.h"
#include "bookings/reservas_servicios.h"
#include "clients/clientes_servicios.h"
#include "core/calendario.h"
#include "core/cargando.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/paginas_html.h"
#include "core/pantalla.h"
#include "core/pantalla_retenida.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/traspasos_comunes.h"
#include "data/traspasos_listados.h"
#include "main_window/arranque.h"
#include "main_window/hoja_dia.h"
#include "main_window/principal.h"
#include "properties/casas_servicios.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>

namespace velmora {

void Principal::cargar_panel_dia()
{
    fila_siguiente = 1;
    const QDate hoy = QDate::currentDate();
    listar_entradas_alquiler(hoy);
    listar_entradas_reserva(hoy);
    // A database that cannot be written (the start-up has said so) keeps its
    // bookings where they are until it can. Its file is looked at beside the windows;
    // when that look fails, the moves below try and tell their own failure.
    bool se_puede_escribir = true;
    try {
        const ConexionBD& compartida = conexion();
        se_puede_escribir = leer_aparte([&compartida] { return compartida.se_puede_escribir(); });
    } catch (const ErrorBD& e) {
        registrar_fallo(e);
    }
    if (!se_puede_escribir) {
        Label_Salidas->hide();
        Label_Salidas->setText(QString());
        return;
    }
    archivar_alquilados();
    archivar_reservas();
    restaurar_reservas();
    restaurar_alquilados();
}

void Principal::escribir_filas(const QVector<Movimiento>& filas)
{
    if (filas.isEmpty()) return;
    GridLista* grid = grid_disponibilidad;
    ModeloLista* m = grid->modelo();
    const int primera = fila_siguiente - 1;
    // Rows after the ones written are dropped, as a listing never clears the grid;
    // the rows written are new ones, without the colours of the rows they replace.
    m->poner_filas(primera);
    const bool cargando = Frame_Cargando->isVisibleTo(this);
    for (const Movimiento& f : filas) {
        if (cargando) {
            ProgressBar1->setMaximum(fila_siguiente + 1);
            ProgressBar1->setValue(fila_siguiente);
        }
        // The grid shows the ids as text; a missing property or client leaves its cell empty.
        auto texto_id = [](qint64 id) { return id == 0 ? QString() : QString::number(id); };
        const int fila = m->anadir_fila(f.id, {QString::number(f.id), f.estado, f.referencia, f.direccion, f.cliente,
                                               f.desde, f.hasta, texto_id(f.id_casa), texto_id(f.id_cliente)});
        m->poner_imagen(fila, 1,
                        ImageList1.value(f.marca == Movimiento::Entrada ? QStringLiteral("entradas_alquiler")
                                                                        : QStringLiteral("salidas_alquiler")));
        m->poner_etiqueta(fila, int(f.marca));
        ++fila_siguiente;
    }
    // The last row written becomes the current one; the list stays where it was shown.
    const QModelIndex actual = grid->currentIndex();
    grid->poner_celda_actual(fila_siguiente - 2, actual.isValid() ? actual.column() : 0);
}

// --- listings ---------------------------------------------------------------------------------

namespace {

// "Ocurrio un Error" and the description, then the program ends.
[[noreturn]] void fallo_listado(const ErrorBD& e)
{
    mensaje(QStringLiteral("Ocurrio un Error") + e.descripcion(), Botones::Aceptar, Icono::Critico);
    throw FinPrograma{};
}

// The description and the advice to reinstall, then the program ends.
[[noreturn]] void fallo_reinstalar(const ErrorBD& e)
{
    mensaje(QStringLiteral("Ocurrió un error") + e.descripcion()
                + QStringLiteral("La reinstalación del programa puede solucionar el problema."),
            Botones::Aceptar, Icono::Critico);
    throw FinPrograma{};
}

} // namespace

void Principal::listar_entradas_alquiler(const QDate& dia)
{
    try {
        escribir_filas(leer_aparte([&] { return entradas_alquiler_del_dia(dia); }));
    } catch (const ErrorBD& e) {
        fallo_listado(e);
    }
}

void Principal::listar_salidas_alquiler(const QDate& dia)
{
    try {
        escribir_filas(leer_aparte([&] { return salidas_alquiler_del_dia(dia); }));
    } catch (const ErrorBD& e) {
        fallo_listado(e);
    }
}

void Principal::listar_entradas_reserva(const QDate& dia)
{
    // This listing passes over its failures.
    try {
        escribir_filas(leer_aparte([&] { return entradas_reserva_del_dia(dia); }));
    } catch (const ErrorBD& e) {
        registrar_fallo(e);
    }
}

void Principal::listar_entradas_alquiler(CajaTexto* caja) { listar_entradas_alquiler(leer_fecha(caja->text())); }
void Principal::listar_salidas_alquiler(CajaTexto* caja) { listar_salidas_alquiler(leer_fecha(caja->text())); }
void Principal::listar_entradas_reserva(CajaTexto* caja) { listar_entradas_reserva(leer_fecha(caja->text())); }

// --- archiving --------------------------------------------------------------------------------

void Principal::archivar_alquilados()
{
    QVector<Movimiento> filas;
    try {
        arranque::aparte(QStringLiteral("Archivando los alquileres terminados ..."),
                         [&] { filas = archivado::archivar_alquilados(QDate::currentDate()); });
    } catch (const ErrorBD& e) {
        fallo_listado(e);
    }
    if (filas.isEmpty()) {
        Label_Salidas->hide();
        Label_Salidas->setText(QString());
        return;
    }
    Label_Salidas->setText(QString::number(filas.size()));
    ajustar_a_texto(Label_Salidas); // four figures and more
    Label_Salidas->show();
    fecha_desde_historico = filas.first().hasta;
    escribir_filas(filas);
}

void Principal::archivar_reservas()
{
    try {
        QVector<Movimiento> filas;
        arranque::aparte(QStringLiteral("Archivando las reservas pasadas ..."),
                         [&] { filas = archivado::archivar_reservas(QDateTime::currentDateTime()); });
        escribir_filas(filas);
    } catch (const ErrorBD& e) {
        mensaje(QStringLiteral("Ocurrió un Error:") + e.descripcion(), Botones::Aceptar, Icono::Critico);
        throw FinPrograma{};
    }
}

void Principal::restaurar_reservas()
{
    try {
        arranque::aparte(QStringLiteral("Revisando las reservas ..."),
                         [] { archivado::restaurar_reservas(QDateTime::currentDateTime()); });
    } catch (const ErrorBD& e) {
        mensaje(QStringLiteral("Ocurrió un Error: ") + e.descripcion()
                + QStringLiteral(" La reinstalación del programa puede solucionar el problema."));
        throw FinPrograma{};
    }
}

void Principal::restaurar_alquilados()
{
    try {
        arranque::aparte(QStringLiteral("Revisando los alquileres ..."),
                         [] { archivado::restaurar_alquilados(QDateTime::currentDateTime()); });
    } catch (const ErrorBD& e) {
        fallo_reinstalar(e);
    }
}

// --- badges -------------------------------------------------------------------------------------

void Principal::comprobar_citas_hoy()
{
    int citas = 0;
    try {
        citas = leer_aparte([] { return contar_citas_del_dia(QDate::currentDate()); });
    } catch (const ErrorBD& e) {
        fallo_reinstalar(e);
    }
    Picture_Buscar_Citas->setVisible(citas == 0);
    Picture_Citas_Hoy->setVisible(citas != 0);
}

void Principal::comprobar_avisos_hoy()
{
    try {
        const int avisos = leer_aparte([] { return contar_avisos_del_dia(QDate::currentDate()); });
        if (avisos == 0) {
            Label_Avisos->hide();
        } else {
            Label_Avisos->setText(QString::number(avisos));
            ajustar_a_texto(Label_Avisos);
            Label_Avisos->show();
        }
    } catch (const ErrorBD& e) {
        mensaje(QStringLiteral("Ocurrió un Error ") + e.descripcion());
        Label_Avisos->hide();
    }
}

// --- the date pick --------------------------------------------------------------------------------

void Principal::Picture_Calendario_Click()
{
    Text_Entrada->clear();
    grid_disponibilidad->setEnabled(false);
    elegir_fecha(Text_Entrada);
    if (!leer_fecha(Text_Entrada->text()).isValid()) {
        // The picker was closed without a day: the listing stays as it was.
        grid_disponibilidad->setEnabled(true);
        return;
    }
    try {
        // The rows shown stay until the listing's first rows replace them.
        fila_siguiente = 1;
        Frame_Cargando->show();
        if (Check_Entradas->isChecked()) {
            listar_entradas_alquiler(Text_Entrada);
            listar_entradas_reserva(Text_Entrada);
        }
        // The window repaints; what the user clicks meanwhile waits and then goes to no
        // one: a click on the calendar would list again inside this listing.
        atender_sin_entrada();
        atender_sin_entrada();
        if (Check_Salidas->isChecked()) listar_salidas_alquiler(Text_Entrada);
        if (fila_siguiente == 1) {
            // Nothing listed: one empty row.
            grid_disponibilidad->vaciar();
            grid_disponibilidad->modelo()->poner_filas(1);
        }
        descartar_entrada_retenida();
        Frame_Cargando->hide();
        grid_disponibilidad->setEnabled(true);
    } catch (const FinPrograma&) {
        terminar();
    }
}

// --- the grid and its pop-up menu --------------------------------------------------------------

void Principal::grid_disponibilidad_Click(int fila, int columna_pulsada)
{
    GridLista* grid = grid_disponibilidad;
    if (fila < 0) return;
    grid->marcar_fila(fila);
    if (columna_pulsada == 1) Menu->popup(QCursor::pos());
    grid->setCurrentIndex(grid->model()->index(fila, 1));
    grid->modelo()->poner_color(fila, 1, color_de(g_paleta.color_fila_impar));
}

namespace {

// Text of a cell of the current row; the header's text when no data row is current.
QString texto_actual(GridLista* grid, int columna)
{
    const int fila = grid->fila_actual();
    if (fila < 0) return grid->model()->headerData(columna, Qt::Horizontal).toString();
    grid->setCurrentIndex(grid->model()->index(fila, columna));
    return grid->texto(fila, columna);
}

} // namespace

void Principal::Ver_Inmueble_Click()
{
    const QString id = texto_actual(grid_disponibilidad, 7);
    if (id.isEmpty()) return;
    ver_ficha_casa(id);
    activar();
}

void Principal::Mostrar_Cliente_Click()
{
    const QString id = texto_actual(grid_disponibilidad, 8);
    if (id.isEmpty()) return;
    ver_ficha_cliente(id);
    activar();
}

void Principal::Ver_Reserva_Alquiler_Click()
{
    const QString estado = texto_actual(grid_disponibilidad, 1);
    if (estado == QLatin1String("Alquiler")) {
        modificar_alquiler(texto_actual(grid_disponibilidad, 0));
        activar();
    } else if (estado == QLatin1String("Reserva")) {
        modificar_reserva(texto_actual(grid_disponibilidad, 0));
        activar();
    } else {
        mensaje(QStringLiteral("Para ver el detalle accede al menú Alquilar / Reservar -> Historico(s)"),
                Botones::Aceptar, Icono::Exclamacion);
    }
}

void Principal::Label_Salidas_Click() { Ver_Entradas_Salidas(); }

QVariant Principal::Ver_Entradas_Salidas()
{
    Picture_Texto->hide();
    const bool historico = Label_Salidas->isVisibleTo(this);
    if (historico) {
        g_listados.sql_listado.vaciar();
        g_listados.sql_listado.tipo = PresetListado::Tipo::HistoricoAlquilados;
        g_listados.sql_listado.desde = fecha_bd(fecha_desde_historico);
        g_listados.sql_listado.hasta = fecha_bd(QDate::currentDate());
        // Once loaded, the history screen's title Label19 reads "Historico Alquilados,
        // Desde Fecha: " and formato_fecha(fecha_desde_historico).
        abrir(destinos::historico_alquilados);
    } else {
        abrir(destinos::entradas_salidas);
    }
    return {};
}

// --- the day sheet ----------------------------------------------------------------------------------

void Principal::Imprimir_EntradasSalidasPrincipal_Click()
{
    GridLista* grid = grid_disponibilidad;
    try {
        g_comun.total_registros = QString::number(grid->filas() + 1);
        ProgressBar1->setValue(0);
        ProgressBar1->setMaximum(grid->filas() + 1);
        ProgressBar1->show();
        Label_Cargando->setText(QStringLiteral("Imprimir..."));
        Frame_Cargando->show();
        QVector<FilaHoja> filas;
        for (int fila = 0; fila < grid->filas(); ++fila) {
            if (grid->texto(fila, 1).isEmpty()) continue; // the grid's empty row
            if (ProgressBar1->value() + 1 <= ProgressBar1->maximum()) ProgressBar1->setValue(ProgressBar1->value() + 1);
            FilaHoja f;
            f.entrada = grid->modelo()->etiqueta(fila) == Movimiento::Entrada;
            for (int c = 2; c <= 6; ++c) f.textos << grid->texto(fila, c);
            filas.push_back(f);
        }
        escribir_visor_hecho([&filas] { return pagina_hoja_dia(filas); });
        ProgressBar1->hide();
        Frame_Cargando->hide();
        Label_Cargando->setText(QStringLiteral("Cargando Datos..."));
        mostrar_visor(this);
        activar();
    } catch (const std::exception& e) {
        // An ErrorBD's what() is its description.
        mensaje(traducir(QStringLiteral("Ocurrio un error:")) + u' ' + QString::fromUtf8(e.what()) + u' '
                + traducir(QStringLiteral("Cierre la plantilla para poder generarla de nuevo.")));
        setEnabled(true);
        ProgressBar1->hide();
        Frame_Cargando->hide();
        Label_Cargando->setText(QStringLiteral("Cargando Datos..."));
        QApplication::restoreOverrideCursor();
    }
}

} // namespace velmora
