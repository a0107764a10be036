#pragma once
// Properties and their owners (one casas row each), their season prices and the
// searches of the two pickers: typed values in and out, every value bound.
// Functions throw ErrorBD; none shows a message.

#include "data/base_datos.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace velmora {

// The owner's columns of a casas row.
struct Propietario {
    QString nombre, direccion, apellidos, poblacion, dni, provincia, telefono, codigo_postal, banco, numero_cuenta,
        email;
    QString estado_civil; // "" = no option chosen: the column is not written
    QString nombre_completo() const { return nombre + QLatin1Char(' ') + apellidos; }
};

// One property with its owner, as the property card shows it.
struct Casa {
    qint64 id = 0;
    Propietario propietario;
    QString referencia, direccion_casa, poblacion_casa, provincia_casa, codigo_postal_casa;
    std::optional<double> m2, parcela;                // Null = empty box
    std::optional<qint64> habitaciones, banos, aseos; // Null = empty box
    QString tipo;
    // Option groups: the stored text; "" = no option chosen (not written on save).
    QString aire_acondicionado, garaje, terraza, modo;
    std::optional<double> precio, comision, fianza, reserva, retencion, impuesto; // Null = empty box
    std::optional<QString> impuesto_text; // read only; Null keeps the card's tax caption
    QString notas, certificado_energetico, estado;
};

std::optional<Casa> leer_casa(qint64 id);

// The amount typed for one season on the card.
struct ImporteTemporada {
    qint64 id_temporada = 0;
    double importe = 0;
};

enum class ResultadoGuardar { Guardada, DireccionExiste, NoExiste };

struct Guardado {
    ResultadoGuardar resultado = ResultadoGuardar::Guardada;
    qint64 id = 0; // the property written (the new row's id after an insert)
};

// Stores the card: a new property (id 0) is inserted with `ahora` and "Activa"
// after the address check, an existing one updated (NoExiste when its row is
// gone); then the season amounts of the property. All in one transaction: a
// refusal or a failure writes nothing. Amounts Null are stored as 0. An update writes
// only the `columnas` named, when given (those the user changed), every other
// column left as stored.
Guardado guardar_casa(const Casa& casa, const QVector<ImporteTemporada>& importes, const QDateTime& ahora,
                      const std::optional<QSet<QString>>& columnas = std::nullopt);

// Writes the owner columns of `datos` into every property whose nombre, apellidos
// and telefono equal `copiado` (text equality, case blind). Gives the rows written.
int propagar_datos_propietario(const Propietario& copiado, const Propietario& datos);

// --- seasons --------------------------------------------------------------------
struct Temporada {
    qint64 id = 0;
    QString nombre;
};

// The catalogue in ascending order of name (Spanish order).
QVector<Temporada> leer_temporadas();
// The catalogue in the order of the table (the panel's list).
QVector<Temporada> lista_temporadas();
// Stored amounts of property `id_casa` by season id; a Null amount is absent from
// the map but its season is in `nulos`.
struct ImportesCasa {
    QHash<qint64, double> importes;
    QVector<qint64> nulos;
};
ImportesCasa importes_temporadas(qint64 id_casa);

enum class ResultadoTemporada { Hecho, Existe, NoEncontrada };
// Adds a season unless one of that name (case blind) exists.
ResultadoTemporada anadir_temporada(const QString& nombre);
// Renames season `id`; the new name is not checked. NoEncontrada when it is gone.
ResultadoTemporada renombrar_temporada(qint64 id, const QString& nuevo);
// Deletes season `id` with every property's amount for it.
ResultadoTemporada eliminar_temporada(qint64 id);

// --- the pickers ------------------------------------------------------------------
// Property picker: owner's nombre, apellidos, telefono, dni (contains), the
// property's referencia (equal), owner's direccion, poblacion, provincia (contains).
using CriteriosCasa = std::array<QString, 8>;

// The active properties matching, in the table's order, as the picker lists them:
// id, referencia, direccion_casa, tipo, poblacion_casa, provincia_casa,
// habitaciones, baños, an empty column for the tenant's price, precio, comision.
Cursor cursor_buscar_casas(const CriteriosCasa& criterios);

// Owner picker: nombre (contains), direccion, apellidos, poblacion, telefono,
// provincia, dni, codigo_postal (equal, as text).
using CriteriosPropietario = std::array<QString, 8>;

// Every property (any estado) whose owner matches, ordered by owner name:
// id, nombre, apellidos, dni, poblacion, telefono.
Cursor cursor_buscar_propietarios(const CriteriosPropietario& criterios);

// --- lookups --------------------------------------------------------------------------
// Id of the property whose address is `direccion` (no regard to case), over every row:
// of several, an active one before a withdrawn one, then the lowest id; 0 when none.
qint64 id_de_direccion(const QString& direccion);

struct CasaActiva {
    qint64 id = 0;
    QString direccion;
};
// The active properties in the table's order.
QVector<CasaActiva> casas_activas();
// Their cursor (id, direccion_casa), in the table's order or by address.
Cursor abrir_casas_activas(bool por_direccion = false);
// The active properties by address (Spanish order), each with its id.
QVector<CasaActiva> casas_activas_por_direccion();

} // namespace velmora
