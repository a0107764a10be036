#pragma once
// Entry points of Properties and owners for the other subsystems.
//
// This subsystem owns the tables casas, temporadas_alquiler, info_temporadas_alquiler
// and inventarios: the others read them only through the functions and SQL fragments
// below, never with their own queries.

#include "core/cajas.h"
#include "data/base_datos.h"
#include "data/consulta_lista.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class QComboBox;
class QListWidget;
class QWidget;

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_casas();

// --- what this subsystem asks of Rentals and reservations ---------------------------------
// Rentals and reservations book properties and so stand above this subsystem (and above
// Clients, which asks the same): they hand these in when they register their screens.
// Each does what the function of the same name in bookings/reservas_servicios.h does.

// A property's rental state.
struct EstadoAlquiler {
    bool alquilada = false; // it has a current rental row
    QDate hasta;            // end of its first current rental (lowest id); invalid when none
    int reservas = 0;       // how many reservations it has
};

struct ReservasDeCasas {
    std::function<EstadoAlquiler(qint64 id_casa)> estado_alquiler_casa;
    std::function<ConsultaLista(const QString& columna_id_casa, const QDate& desde, const QDate& hasta)>
        alquiler_en_periodo_sql;
    std::function<ConsultaLista(const QString& columna_id_casa, const QDate& llegada, const QDate& salida)>
        casa_ocupada_sql;
    std::function<QString(const QString& columna_id_casa)> casa_con_alquiler_sql;
    std::function<QString(const QString& columna_id_casa)> reservas_de_casa_sql;
    std::function<QStringList()> tablas_reservas_de_casa;
    std::function<void(qint64 id_casa)> borrar_reservas_de_casa;
    std::function<Cursor(const QDate& llegada, const QDate& salida)> abrir_casas_libres;
    // The booking screen's edit mode on the current rental of the property (id as text).
    std::function<void(const QString& id_casa)> modificar_alquiler_casa;
    std::function<void(qint64 id_casa, const QString& direccion)> abrir_listados_con_casa;
};
void registrar_reservas_de_casas(ReservasDeCasas reservas);
const ReservasDeCasas& reservas_de_casas();

// Opens the property card of `id` as an existing property, modally; returns when the
// card closes. Sets id_casa_seleccionada and id_casa_actual. Refuses an unknown id
// ("Imposible acceder a la ficha de la vivienda."). While the card is already open
// (called from a screen above it) it is refilled in place and the call returns at once.
void ver_ficha_casa(qint64 id);
// The same for an id handed over as text (a grid cell, a hand-over value): also refuses
// the grid's header text "id_casa" ("No ha sido posible acceder a la ficha de la
// vivienda, vuelva a seleccionarla.") and an empty or non-numeric text.
void ver_ficha_casa(const QString& id);

// Opens the property card empty, for a new property (ficha_casa_nueva = "1").
void abrir_ficha_casa_nueva(QWidget* padre);

// Id of the property whose direccion_casa is `direccion`, over every row (an active one
// before a withdrawn one of the same address, then the lowest id); 0 when there is none. An empty address shows "No se
// ha podido encontrar la información de la vivienda, vuelva a seleccionarla" and gives 0; a database failure shows
// "Ocurrió un Error: " with the reason and gives 0.
qint64 sacar_id_casa(const QString& direccion);

// The property a property box stands for: the item its text names (elemento_mostrado,
// core/controles.h), else, for a text that names no item, the property of that address
// over every row (a withdrawn one typed in full, as id_casa_por_direccion finds it); 0
// for a blank text or one of no property. Shows nothing; throws ErrorBD.
qint64 casa_de_lista(const QComboBox* lista);

// Empties the list and adds the address of every active property, in the table's
// order; each item carries the property's id as item data.
void rellenar_combo_casas(Desplegable* lista);
// The same in ascending order of address (Spanish order).
void rellenar_combo_casas_por_direccion(Desplegable* lista);
void rellenar_combo_casas(QListWidget* lista);

// The property picker Ficha_Buscar, shown modally over the caller. A choice sets
// direccion_casa_preseleccionada to the property's address and hides the picker,
// which keeps its criteria and rows for the next opening; Esc, Ctrl+F1 and Cerrar
// unload it and leave the value as it was. When `padre` is a screen, its activate
// step runs once the picker goes, to take the address. Gives the address chosen,
// "" when none.
QString abrir_ficha_buscar(QWidget* padre);

// Hands a property over to the next screen: direccion_casa_preseleccionada takes its
// address and id_casa_preseleccionada its id, emptied when `id` is 0 (an address
// without an id), so that a leftover id never picks another property. (0, "") hands
// nothing over.
void preseleccionar_casa(qint64 id, const QString& direccion);

// The property behind direccion_casa_preseleccionada: the id handed over with it
// while the address is still that property's (two properties may share an address),
// else the property with that address (id_casa_por_direccion); 0 when there is none.
qint64 casa_preseleccionada();
// The property preset as a whole, for a screen that takes it over once: a new id with
// the same address is a new preset.
QString clave_casa_preseleccionada();

// The property sheet of `id_casa` (owner, property, season prices) written to
// visor.html and shown in Visor over `padre`; returns when the preview closes. A
// property that does not exist or a failure shows "Ocurrió un Error: " and the
// reason (no icon) and writes nothing.
void imprimir_ficha_casa(qint64 id_casa, QWidget* padre);

// The tenant's monthly price of a property: precio + precio x comision / 100,
// rounded half to even to cents (precio_cliente of data/dinero.h).
double precio_inquilino(double precio, double comision);
// The same in SQL on the property row aliased `alias`, from the same function; Null
// when precio or comision is Null.
QString precio_inquilino_sql(const QString& alias);

// --- reading properties ---------------------------------------------------------------

// "left join casas <alias> on <alias>.id = <columna_id_casa>", for a query of another
// table that shows its property's texts; a missing property leaves <alias>.id Null.
QString casa_unida_sql(const QString& alias, const QString& columna_id_casa);
// "<alias>.estado = 'Activa'": the property is active (not withdrawn).
QString casa_activa_sql(const QString& alias);

// Whether the property `id` exists (active or not).
bool existe_casa(qint64 id);

// Id of the first property (lowest id) whose reference is exactly `referencia`; 0 when none.
qint64 id_casa_por_referencia(const QString& referencia);

// Id of the property whose address is `direccion` (bound, so a quote is part of the
// address; no regard to case), over every row: an active one before a withdrawn one,
// then the lowest id; 0 when none. Throws ErrorBD.
qint64 id_casa_por_direccion(const QString& direccion);

// --- a property's photos ----------------------------------------------------------------

// The folder of a property's photos in the data folder: fotos/<id>/.
QString carpeta_fotos_casa(qint64 id_casa);
// Makes that folder (and the photos' one) when missing, beside the windows as a save
// (core/trabajo_aparte.h). False when it could not be made, which was told.
bool hacer_carpeta_fotos_casa(qint64 id_casa);
// The property's photos, as full paths: the files of its folder whose names end in
// ".jpg" whatever the case (hidden files and folders left out), in name order, at most
// `maximo` of them (all when negative). Empty when the folder does not exist.
QStringList fotos_casa(qint64 id_casa, int maximo = -1);

// Every property, active or not, in id order.
struct CasaDireccion {
    qint64 id = 0;
    QString direccion;
};
QVector<CasaDireccion> todas_las_casas();

// The active season properties (estado "Activa", modo "Temporada"), by address in
// Spanish order, as the day-occupancy grid lists them.
struct CasaTemporada {
    qint64 id = 0;
    QString direccion;
    QString referencia;
};
QVector<CasaTemporada> casas_de_temporada();

// What the booking screen shows of a property.
struct PrecioCasa {
    qint64 id = 0;
    QString direccion;
    QString modo;
    double precio = 0;          // the owner's amount
    double importe_cliente = 0; // precio_inquilino of precio and comision
};
std::optional<PrecioCasa> leer_precio_casa(qint64 id_casa);

// Season names, sorted.
QStringList nombres_temporadas();
// The property's price for the season; none when it has no price for it.
std::optional<double> importe_temporada(qint64 id_casa, const QString& temporada);

// --- the search by features -----------------------------------------------------------

struct CriteriosBuscarCasas {
    QString tipo, poblacion, modo;                      // equal, case blind; "" = any
    std::optional<double> habitaciones, banos;          // equal
    std::optional<double> m2;                           // at least
    double precio_maximo = 0;                           // owner's precio at most; 0 = any
    bool terraza = false, garaje = false, aire = false; // anything but "No" (and not empty)
    // The period; it counts only when both dates are valid (how: OpcionesBuscarCasas).
    std::optional<QDate> desde, hasta;
};

// Where the property searches differ.
struct OpcionesBuscarCasas {
    enum class Columnas {
        // id, referencia, modo, tipo, poblacion_casa, habitaciones, baños, terraza, garaje,
        // aire_acondicionado, the tenant's price rounded to cents (Null when precio or
        // comision is Null): the search by features.
        Listado,
        // id, referencia, direccion_casa, poblacion_casa, tipo, m2, habitaciones, baños,
        // precio, comision: the client's property finder.
        Buscador,
    };
    enum class Periodo {
        // No current rental touching desde..hasta, both ends counting; a reversed
        // period is the swapped one.
        Ordenado,
        // The same rule with the dates as typed, so that a reversed period blocks only
        // the rentals the rule's clauses catch.
        ComoEscrito,
        // No current rental or reservation holding a night of the stay arriving on
        // desde and leaving on hasta; no row when hasta is not after desde.
        Estancia,
    };
    Columnas columnas = Columnas::Listado;
    Periodo periodo = Periodo::Ordenado;
};

// The active properties matching the criteria, in id order. Throws nothing itself; the
// query's reader throws ErrorBD.
ConsultaLista consulta_buscar_casas(const CriteriosBuscarCasas& k, const OpcionesBuscarCasas& o = {});

// What a client receipt takes from its property.
struct CasaRecibo {
    qint64 id = 0;
    QString direccion;
    QString propietario;         // the owner's "nombre apellidos"
    double precio_inquilino = 0; // precio plus the commission (precio alone when it has none)
    double retencion = 0;        // retention percent; 0 when none
    double impuesto = 0;         // tax rate percent; 0 when none
};
// The property `id` (active or not); nothing when it does not exist. Throws ErrorBD.
std::optional<CasaRecibo> leer_casa_recibo(qint64 id);

// What an owner payment takes from its property: the owner's amount (precio), bank data,
// retention (Null = none, 0 counts) and tax rate with its caption. Nothing when the
// property does not exist. Throws ErrorBD.
struct CasaPagoPropietario {
    qint64 id = 0;
    QString direccion;
    QString propietario; // the owner's "nombre apellidos"
    double precio = 0;
    QString banco, numero_cuenta;
    std::optional<double> retencion;
    double impuesto = 0; // 0 when none
    QString impuesto_text;
};
std::optional<CasaPagoPropietario> leer_casa_pago_propietario(qint64 id);

// The owner as a property's history pages show it: nombre, apellidos, address, town and
// telephone of the property `id` (Null as ""); nothing when it does not exist. Throws ErrorBD.
struct PropietarioCasa {
    qint64 id = 0;
    QString nombre, apellidos, direccion, poblacion, telefono;
};
std::optional<PropietarioCasa> leer_propietario_casa(qint64 id);
// Whether the property `id` has an inventory. Throws ErrorBD.
bool casa_con_inventario(qint64 id);

} // namespace velmora
