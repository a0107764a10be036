#pragma once
// A piece of a test run in a child process of its own (forked: it must use no database
// connection), for faults a process cannot undo once made (a system call refused for
// good) or that take a second process (another workstation writing the same folder).

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::prueba {

// A system call the kernel refuses with `error`: always, or when its argument `arg`
// masked with `mascara` equals `valor` (its low 32 bits).
struct LlamadaRechazada {
    long numero;
    int error;
    int arg = -1;
    unsigned mascara = 0;
    unsigned valor = 0;
};

// Installs the refusals in the calling process (a child: they last until it ends).
inline bool rechazar_llamadas(std::initializer_list<LlamadaRechazada> reglas)
{
#if defined(__x86_64__)
    constexpr unsigned arquitectura = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned arquitectura = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the low word of an argument comes first");
    std::vector<sock_filter> p;
    p.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    p.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arquitectura, 1, 0));
    p.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    for (const LlamadaRechazada& r : reglas) {
        const sock_filter rechazo = BPF_STMT(BPF_RET | BPF_K,
                                             SECCOMP_RET_ERRNO | (unsigned(r.error) & SECCOMP_RET_DATA));
        p.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
        if (r.arg < 0) {
            p.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(r.numero), 0, 1));
            p.push_back(rechazo);
            continue;
        }
        p.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(r.numero), 0, 4));
        p.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, unsigned(offsetof(seccomp_data, args) + 8 * r.arg)));
        p.push_back(BPF_STMT(BPF_ALU | BPF_AND | BPF_K, r.mascara));
        p.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, r.valor, 0, 1));
        p.push_back(rechazo);
    }
    p.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog programa{static_cast<unsigned short>(p.size()), p.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
           && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programa) == 0;
}

// A forked child and two pipes to talk with it, one line at a time. The child runs
// `trabajo`, which may talk through the same object (avisar/esperar), and ends with
// _exit: no destructor of the parent's objects runs in it.
class ProcesoHijo {
public:
    explicit ProcesoHijo(const std::function<void(ProcesoHijo&)>& trabajo)
    {
        int ida[2], vuelta[2];
        if (::pipe2(ida, O_CLOEXEC) != 0 || ::pipe2(vuelta, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ida[1]);
            ::close(vuelta[0]);
            leer_ = ida[0];
            escribir_ = vuelta[1];
            trabajo(*this);
            ::_exit(0);
        }
        ::close(ida[0]);
        ::close(vuelta[1]);
        leer_ = vuelta[0];
        escribir_ = ida[1];
        if (pid_ < 0) pid_ = 0;
    }
    ~ProcesoHijo()
    {
        ::close(leer_);
        ::close(escribir_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ProcesoHijo(const ProcesoHijo&) = delete;
    ProcesoHijo& operator=(const ProcesoHijo&) = delete;

    bool valido() const { return pid_ > 0; }
    // Sends one line to the other side.
    void avisar(const QString& linea)
    {
        const QByteArray b = linea.toUtf8() + '\n';
        for (qsizetype hecho = 0; hecho < b.size();) {
            const ssize_t n = ::write(escribir_, b.constData() + hecho, size_t(b.size() - hecho));
            if (n <= 0 && errno != EINTR) return;
            if (n > 0) hecho += n;
        }
    }
    // The next line from the other side; "(sin respuesta)" when it ended or said
    // nothing for 30 s (the parent then ends the child).
    QString esperar()
    {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!resto_.contains('\n')) {
            const auto queda =
                std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now()).count();
            pollfd p{leer_, POLLIN, 0};
            char trozo[4096];
            const ssize_t n = queda > 0 && ::poll(&p, 1, int(queda)) > 0 ? ::read(leer_, trozo, sizeof trozo) : -1;
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (pid_ > 0) ::kill(pid_, SIGKILL);
                return QStringLiteral("(sin respuesta)");
            }
            resto_.append(trozo, n);
        }
        const qsizetype salto = resto_.indexOf('\n');
        const QString linea = QString::fromUtf8(resto_.left(salto));
        resto_.remove(0, salto + 1);
        return linea;
    }

private:
    pid_t pid_ = 0;
    int leer_ = -1;
    int escribir_ = -1;
    QByteArray resto_;
};

} // namespace velmora::prueba
