/*
 * Gives the other subsystems their way into the settings screens, the option lists, the towns and
 * the company data. Lists, towns and provinces are read through leer_aparte, while the company
 * readers query in the calling code. The two functions that fill a combo deal with ErrorBD
 * themselves; those that return values let it reach the caller. The company queries written here
 * take the row with the lowest id, and an empty table gives an empty result, not an error.
 */
#include "settings/ajustes_servicios.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "data/base_datos.h"
#include "data/registro_fallos.h"
#include "data/traspasos_comunes.h"
#include "settings/ajustes_datos.h"
#include "settings/ficha_combos.h"
#include "settings/ficha_poblaciones.h"
#include "settings/referencias_datos.h"

#include <QComboBox>

namespace velmora {

void abrir_ficha_combos(const QString& nombre_combo, QWidget* padre)
{
    // Ficha_Combos takes its list name from this global when it loads, so it must be set before
    // the screen is shown.
    g_comun.nombre_combo_actual = nombre_combo;
    mostrar_pantalla<Ficha_Combos>(padre);
}

void abrir_ficha_poblaciones(QWidget* padre) { mostrar_pantalla<Ficha_Poblaciones>(padre); }

QStringList opciones_combo(const QString& nombre_combo)
{
    return leer_aparte([&] {
        QStringList lista;
        for (const Elemento& e : listar_opciones(nombre_combo)) lista << e.texto;
        return lista;
    });
}

void anadir_opciones_combo(Desplegable* combo, const QString& nombre_combo, std::source_location donde)
{
    try {
        // The list is read whole before addItems runs, so a read that throws cannot leave half of
        // it in the combo.
        combo->addItems(opciones_combo(nombre_combo));
    } catch (const ErrorBD& e) {
        registrar_fallo(e, donde);
    }
    // Done last because Qt makes the first item current when items go into an empty combo, which
    // would put its text in the box.
    combo->setEditText(QString());
}

void rellenar_combo_poblaciones(Desplegable* combo, const QString& provincia)
{
    // Cleared before the read, so a failure leaves no towns of the previous province behind.
    combo->clear();
    combo->setEditText(QString());
    try {
        llenar_lista(combo, leer_aparte([&] { return listar_poblaciones(provincia); }), &Elemento::texto,
                     &Elemento::id);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

QString provincia_de_poblacion(qint64 id_poblacion)
{
    return leer_aparte([id_poblacion] { return provincia_poblacion(id_poblacion).value_or(QString()); });
}

std::optional<EmpresaInforme> empresa_informes()
{
    const auto datos = leer_datos_empresa();
    if (!datos) return std::nullopt;
    // Finds a value by column name, since names and values share an index: "nif" is the sixth
    // name, so its value is (*datos)[5]. A name that is not in the list gives "" without any
    // error.
    auto columna = [&datos](const char* nombre) {
        const auto& cols = columnas_empresa();
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i] == QLatin1String(nombre)) return (*datos)[i];
        return QString();
    };
    // Filled by position: the order must follow the fields of EmpresaInforme, where nif comes
    // second, not the order of the columns.
    EmpresaInforme e{
        columna("nombre"), columna("nif"), columna("direccion"), columna("poblacion"), columna("provincia"),
        columna("cp"),     QString()};
    if (const auto m = leer_moneda()) e.simbolo = m->simbolo;
    return e;
}

std::optional<DatosAgencia> leer_datos_agencia()
{
    // The hyphen forces the quotes around "e-mail"; the alias lets the value be asked for as
    // email.
    const Consulta c = abrir_consulta(QStringLiteral(
        "select nombre, direccion, poblacion, provincia, cp, nif, telefono, telefono1, fax, \"e-mail\" as email "
        "from configuracion_general order by id limit 1"));
    if (c.vacia()) return std::nullopt;
    // Keeps Null apart from an empty text: Null gives nothing, a stored '' gives a present but
    // empty string.
    const auto columna = [&](const char* nombre) -> std::optional<QString> {
        const QVariant v = c.valor(QLatin1String(nombre));
        if (v.isNull()) return std::nullopt;
        return v.toString();
    };
    return DatosAgencia{columna("nombre"), columna("direccion"), columna("poblacion"), columna("provincia"),
                        columna("cp"),     columna("nif"),       columna("telefono"),  columna("telefono1"),
                        columna("fax"),    columna("email")};
}

std::optional<EmpresaHoja> empresa_hoja(bool datos_empresa_primero)
{
    // One reader serves both tables, so both queries must give the same nine names; that is why
    // the first one selects null as telefono1.
    const auto leer = [](const Consulta& c) {
        const auto t = [&c](const char* nombre) { return c.valor(QLatin1String(nombre)).toString(); };
        return EmpresaHoja{t("nombre"),    t("direccion"), t("poblacion"), t("provincia"), t("telefono"),
                           t("telefono1"), t("fax"),       t("email"),     t("web")};
    };
    if (datos_empresa_primero) {
        const Consulta d = abrir_consulta(QStringLiteral(
            "select nombre, direccion, poblacion, provincia, telefono, null as telefono1, fax, email, web "
            "from datos_empresa order by id limit 1"));
        // A row with blank fields still counts; the second table is used just when this one has no
        // row.
        if (!d.vacia()) return leer(d);
    }
    const Consulta c = abrir_consulta(QStringLiteral(
        "select nombre, direccion, poblacion, provincia, telefono, telefono1, fax, \"e-mail\" as email, web "
        "from configuracion_general order by id limit 1"));
    if (c.vacia()) return std::nullopt;
    return leer(c);
}

QString simbolo_configurado()
{
    // In SQL, Null <> '' is not true, so rows with a Null symbol are skipped as well as empty
    // ones.
    const Consulta q = abrir_consulta(
        QStringLiteral("select simbolo from configuracion_general where simbolo <> '' order by id limit 1"));
    return q.vacia() ? QString() : q.valor(0, 0).toString();
}

} // namespace velmora
