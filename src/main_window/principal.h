#pragma once
// Principal: the program's main window. Its load runs the start-up sequence, its
// lower part is the day dashboard, its menus and toolbar lead to every screen, and
// closing it closes the program.

#include "bookings/reservas_servicios.h"
#include "core/cajas.h"
#include "main_window/disposicion.h"

#include <QColor>
#include <QDate>
#include <QIcon>
#include <QMainWindow>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;

namespace velmora {

class GridLista;

// Thrown by a step whose failure ends the program (its message has been shown).
struct FinPrograma {};

// Screens the day panel leads to, by their registered names.
namespace destinos {
inline const QString ficha_casa = QStringLiteral("Ficha_Propietario");
inline const QString ficha_cliente = QStringLiteral("Ficha_Clientes");
inline const QString ficha_reserva = QStringLiteral("Ficha_Alquilar");
inline const QString historico_alquilados = QStringLiteral("Ficha_Historico_Alquilados");
inline const QString entradas_salidas = QStringLiteral("Ficha_Entradas_Salidas");
} // namespace destinos

class Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit Principal(QWidget* padre = nullptr);

    // The start-up sequence, in its fixed order. False when the program must end.
    bool iniciar();
    // Shows the window maximised, laid out, and activates it.
    void mostrar();
    // Each time the window becomes active again: the hand-over values are emptied.
    void activar();
    // True once a fatal failure has ended the program.
    bool terminado() const { return terminado_; }

    // --- start-up steps of this window ----------------------------------------------
    void comprobar_resolucion();
    void colores_por_defecto();
    void colorear_fondo_principal();
    void preparar_grid_disponibilidad();
    void cargar_foto_empresa();

    // --- day dashboard --------------------------------------------------------------
    void cargar_panel_dia();
    void listar_entradas_alquiler(const QDate& dia);
    void listar_entradas_alquiler(CajaTexto* caja);
    void listar_entradas_reserva(const QDate& dia);
    void listar_entradas_reserva(CajaTexto* caja);
    void listar_salidas_alquiler(const QDate& dia);
    void listar_salidas_alquiler(CajaTexto* caja);
    void archivar_alquilados();
    void archivar_reservas();
    void restaurar_reservas();
    void restaurar_alquilados();
    void comprobar_citas_hoy();
    void comprobar_avisos_hoy();
    QVariant Ver_Entradas_Salidas();

    void Picture_Calendario_Click();
    void grid_disponibilidad_Click(int fila, int columna_pulsada);
    void Ver_Inmueble_Click();
    void Mostrar_Cliente_Click();
    void Ver_Reserva_Alquiler_Click();
    void Imprimir_EntradasSalidasPrincipal_Click();
    void Label_Salidas_Click();

    // --- menus, toolbar and quick search -----------------------------------------------
    void Boton_Casas_Click(int indice);
    void Boton_Contratos_Click(int indice);
    void Boton_Clientes_Click(int indice);
    void Boton_Alquilar_Click(int indice);
    void Boton_Pagos_Click(int indice);
    void Menu_Opciones_Click(int indice);
    void Abrir_Ficha_Click();
    void Listado_Casas_Alquiladas_Click();
    void Picture_Click(const QString& control);
    void Text_Referencia_Enter();
    // Whether the screen of that name can be opened from here yet.
    static bool pantalla_disponible(const QString& pantalla);
    // Every screen the menus, toolbar, pop-up menu, badges and quick search open.
    static QStringList pantallas_que_abre();
    // The action of a menu entry ("Boton_Casas", 0); nullptr when there is none.
    QAction* entrada_menu(const QString& menu, int indice) const;

    // --- controls -----------------------------------------------------------------------
    QWidget* fondo = nullptr; // the client area
    QFrame* Frame_Cabecera = nullptr;
    QFrame* Picture_Principal = nullptr;
    QLabel* Label_Principal = nullptr;
    QMap<QString, QLabel*> barra; // toolbar pictures by name (also Picture_Citas_Hoy)
    QLabel* Picture_Casas = nullptr;
    QLabel* Picture_BuscarCasas = nullptr;
    QLabel* Picture_VerDisponibles = nullptr;
    QLabel* Picture_Alquilar = nullptr;
    QLabel* Picture_EntradasSalidas = nullptr;
    QLabel* Picture_Clientes = nullptr;
    QLabel* Picture_Ver_Clientes = nullptr;
    QLabel* Picture_Avisos = nullptr;
    QLabel* Label_Avisos = nullptr;
    QLabel* Picture_Citas = nullptr;
    QLabel* Picture_Buscar_Citas = nullptr;
    QLabel* Picture_Citas_Hoy = nullptr;
    QLabel* Picture_Agenda = nullptr;
    QLabel* Picture_Pagos = nullptr;
    CajaTexto* Text_Referencia = nullptr;
    QFrame* Picture_Linea = nullptr;
    QFrame* Picture_Texto = nullptr;
    QLabel* Label_Texto = nullptr;
    QFrame* Frame_Fechas = nullptr;
    QLabel* Label_Salidas = nullptr;
    QFrame* Frame_Cargando = nullptr;
    QLabel* Label_Cargando = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label_Entradas = nullptr;
    QCheckBox* Check_Entradas = nullptr;
    QCheckBox* Check_Salidas = nullptr;
    CajaTexto* Text_Entrada = nullptr;
    QLabel* Picture_Calendario = nullptr;
    GridLista* grid_disponibilidad = nullptr;
    QLabel* Picture1 = nullptr;
    QMap<QString, QIcon> ImageList1; // "entradas_alquiler", "salidas_alquiler"
    QMenu* Menu = nullptr;           // the day grid's pop-up menu

    // --- values of the window ---------------------------------------------------------------
    int fila_siguiente = 1;      // next grid row to write (1 = first data row)
    QDate fecha_desde_historico; // earliest end date archived at start-up
    MedidasPrincipal medidas;    // places in twips

    // Places the controls from `medidas`, after the resize rules for the client area.
    void recolocar_controles();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void crear_controles();
    // The parts of the window, in the order crear_controles makes them.
    void crear_cabecera();
    void crear_barra();
    void crear_referencia();
    void crear_panel_dia();
    void crear_cargando_dia();
    void crear_casillas_dia();
    void crear_fecha_dia();
    void crear_grid_disponibilidad();
    void crear_imagen_y_tip();
    void crear_menu_alquileres();
    void seguir_raton();
    void crear_menus();
    void aplicar_medidas();
    void escribir_filas(const QVector<Movimiento>& filas);
    void abrir(const QString& pantalla, bool sin_aviso = false);
    void ejecutar_entrada(const QString& menu, int indice, bool sin_aviso);
    void terminar();
    void mover_tip(QLabel* imagen, const QPoint& punto);
    void pintar_barra();
    // Row actions and the archive badge look usable only when their screen exists.
    void marcar_destinos();

    bool terminado_ = false;
};

} // namespace velmora
