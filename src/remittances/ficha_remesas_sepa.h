#pragma once
// Ficha_Remesas_SEPA: a month's receipts paid by bank debit become a SEPA
// direct-debit file; the remitted receipts can then be marked collected.

#include "core/pantalla.h"

class QProgressBar;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QToolButton;

namespace velmora {

class Ficha_Remesas_SEPA : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Remesas_SEPA(QWidget* padre = nullptr);

    enum Columna {
        ColMarca,
        ColReferencia,
        ColNombre,
        ColConcepto,
        ColCuenta,
        ColImporte,
        ColIdPago,
        ColBic,
        ColCobrado
    };

    QLabel* Label_Titulo = nullptr;
    QToolButton* Picture_Informacion = nullptr;
    QFrame* Frame_Datos_SEPA = nullptr;
    QFrame* Frame_SEPA = nullptr;
    QTextEdit* Texto_Ayuda = nullptr;
    QPushButton* Command_Cerrar = nullptr;
    QLineEdit* Nombre_Presentador = nullptr;
    QLineEdit* Text_Identificador = nullptr;
    QLineEdit* Text_TipoAdeudos = nullptr;
    QLineEdit* Nombre_Acreedor = nullptr;
    QLineEdit* Pais_Acreedor = nullptr;
    QLineEdit* IBAN_Acreedor = nullptr;
    QLineEdit* BIC_Acreedor = nullptr;
    QLineEdit* Direccion_Acreedor = nullptr;
    QLineEdit* Poblacion_Acreedor = nullptr;
    QLineEdit* Text_Encoding = nullptr;
    QLineEdit* Text_ISO = nullptr;
    QLineEdit* Text_Fecha_Emision = nullptr;
    QLineEdit* Text_Fecha_Orden = nullptr;
    QComboBox* Combo_Mes = nullptr;
    QComboBox* Combo_Año = nullptr;
    QPushButton* Command_Añadir = nullptr;
    QTableWidget* grid_recibos = nullptr;
    QPushButton* Command_Generar = nullptr;
    QPushButton* Command_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr; // over Command_Imprimir while the list is written
    QPushButton* Command_Exportar = nullptr;
    QLabel* Label_Total_Recibos = nullptr;
    QFrame* Picture_Nuevo = nullptr;
    QToolButton* Picture_Cerrar = nullptr;
    QLineEdit* Text_Nombre = nullptr;
    QLineEdit* Text_Referencia = nullptr;
    QLineEdit* Text_Cuenta_Cliente = nullptr;
    QLineEdit* Text_BIC = nullptr;
    QLineEdit* Text_Concepto_Cliente = nullptr;
    QLineEdit* Text_Importe = nullptr;
    QPushButton* Command_Guardar = nullptr;

    void cargar_recibos_mes();

protected:
    void cargar() override;
    void activar() override;

private:
    void leer_configuracion_sepa();
    void guardar_configuracion_sepa();
    void configurar_grid();
    void calcular_n_total_recibos();
    void generar();
    void exportar();
    void anadir_recibo();
    void mostrar_ayuda();
    QString mes_cargado_, anio_cargado_;
    bool cargado_una_vez_ = false;
    bool ayuda_ofrecida_ = false;
};

} // namespace velmora
