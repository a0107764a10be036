/*
 * Keeps two process-wide tables keyed by screen name, one of openers and one of declared saves;
 * removing an opener leaves that screen's saves in place.
 */
#include "core/registro_pantallas.h"

#include <QHash>

namespace velmora {

namespace {
QHash<QString, AbridorPantalla>& tabla()
{
    // Built on the first call, so registering during static initialization works too.
    static QHash<QString, AbridorPantalla> t;
    return t;
}
QHash<QString, QList<GuardadoPantalla>>& guardados()
{
    static QHash<QString, QList<GuardadoPantalla>> g;
    return g;
}
} // namespace

void registrar_pantalla(const QString& nombre, AbridorPantalla abrir) { tabla().insert(nombre, std::move(abrir)); }

bool pantalla_registrada(const QString& nombre) { return tabla().contains(nombre); }

AbridorPantalla abridor_pantalla(const QString& nombre) { return tabla().value(nombre); }

void quitar_pantalla(const QString& nombre) { tabla().remove(nombre); }

QStringList pantallas_registradas() { return tabla().keys(); }

bool abrir_pantalla(const QString& nombre, QWidget* padre)
{
    // A copy, so the running opener survives a screen that replaces or removes its own entry; an
    // unknown name gives an empty function.
    const AbridorPantalla a = tabla().value(nombre);
    if (!a) return false;
    a(padre);
    return true;
}

void registrar_guardado(const QString& pantalla, GuardadoPantalla guardado)
{
    // Registered again (a suite registers its screens before each test), a button's save replaces its own.
    QList<GuardadoPantalla>& suyos = guardados()[pantalla];
    for (GuardadoPantalla& g : suyos)
        if (g.boton == guardado.boton) {
            // Assigned in place to keep the declared order: A, B, then A again stays A, B.
            g = std::move(guardado);
            return;
        }
    suyos.append(std::move(guardado));
}

QList<GuardadoPantalla> guardados_pantalla(const QString& pantalla) { return guardados().value(pantalla); }

} // namespace velmora
