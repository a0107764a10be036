#include "remittances/carpeta_remesas.h"

#include "data/ficheros.h"
#include "data/rutas.h"

#include <stdexcept>

namespace velmora {

FicheroRemesa guardar_en_remesas(const QString& dia, const QString& extension,
                                 const std::function<QByteArray(int n)>& generar)
{
    FicheroRemesa r;
    try {
        crear_carpeta_datos(QStringLiteral("Remesas"));
    } catch (const std::exception& e) {
        r.error = QString::fromUtf8(e.what()); // names the folder and the cause
        return r;
    }
    for (int n = 1;; ++n) {
        const QString nombre = dia + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + extension;
        const QString ruta = ruta_datos(QStringLiteral("Remesas/") + nombre);
        EscrituraEntera f(ruta, EscrituraEntera::Conservar);
        // Another workstation may take a name between the look and the write: the
        // write itself refuses a taken name, and the next number is tried.
        if (f.abrir() && f.escribir(generar(n)) && f.terminar()) {
            r.ruta = ruta;
            return r;
        }
        if (!f.existia()) {
            r.error = f.error();
            return r;
        }
    }
}

} // namespace velmora
