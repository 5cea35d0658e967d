#pragma once

#include "core/consulta_busca.h"
#include "models/cadastro.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace portiva {

// Which of the registry's people a view lists besides the search.
enum class FiltroCadastro { todas, semCartaoAtivo, inativas };
// In which order: the server's, by name, or by registration number.
enum class OrdemCadastro { servidor, nome, matricula };

// The registry's views over one load: the filters, the orders (each sorted
// once, the first time it is asked for) and the counts, so a keystroke or a
// filter change is one pass over the people.
class VistaCadastro {
public:
    explicit VistaCadastro(std::shared_ptr<const CadastroData> dados);

    // The indices into `pessoas` that the view lists, in its order.
    std::vector<int> linhas(FiltroCadastro filtro, OrdemCadastro ordem, const ConsultaBusca& busca);

    int semCartaoAtivo() const { return contagens_.semCartaoAtivo; }
    int inativas() const { return contagens_.inativas; }
    const CadastroData& dados() const { return *dados_; }

    struct Contagens {
        int semCartaoAtivo = 0, inativas = 0;
    };
    static Contagens contar(const CadastroData& dados);
    // An active person without an active card (how the server counts them).
    static bool semCartaoAtivo(const PessoaCadastro& p);
    static bool passa(const PessoaCadastro& p, FiltroCadastro filtro);

private:
    const std::vector<int>& ordem(OrdemCadastro ordem);

    std::shared_ptr<const CadastroData> dados_;
    std::array<std::optional<std::vector<int>>, 3> ordens_;
    Contagens contagens_;
};

// The people listed by a view as CSV (";" between fields, the way a pt-BR
// spreadsheet opens it), one line per person with the header first.
QString csvDoCadastro(const CadastroData& dados, const std::vector<int>& linhas);

}  // namespace portiva
