#pragma once
// The little COM the WebView2 SDK asks of its host: an owning pointer, and completion and event
// handlers written as lambdas. The SDK's header is plain COM, so no template library is needed.
#include <WebView2.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <utility>

namespace korvel {

template <typename T>
class PtrCom {
public:
    PtrCom() = default;
    ~PtrCom() { liberer(); }
    PtrCom(const PtrCom& autre) : p_(autre.p_) {
        if (p_) p_->AddRef();
    }
    PtrCom(PtrCom&& autre) noexcept : p_(std::exchange(autre.p_, nullptr)) {}
    PtrCom& operator=(PtrCom autre) noexcept {
        std::swap(p_, autre.p_);
        return *this;
    }
    // Takes a reference the caller already counted (an out-parameter of a COM call).
    static PtrCom adopter(T* p) {
        PtrCom resultat;
        resultat.p_ = p;
        return resultat;
    }
    // Adds a reference of its own (a parameter handed to a callback).
    static PtrCom partager(T* p) {
        if (p) p->AddRef();
        return adopter(p);
    }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T** sortie() {
        liberer();
        return &p_;
    }
    // A later version of the same object's interfaces, or empty when the runtime is too old.
    template <typename U>
    PtrCom<U> versionSuperieure(const IID& iid) const {
        PtrCom<U> resultat;
        if (p_) p_->QueryInterface(iid, reinterpret_cast<void**>(resultat.sortie()));
        return resultat;
    }

private:
    void liberer() {
        if (p_) std::exchange(p_, nullptr)->Release();
    }
    T* p_ = nullptr;
};

namespace detail {

template <typename Methode>
struct SignatureInvoke;
template <typename Interface, typename... Args>
struct SignatureInvoke<HRESULT (STDMETHODCALLTYPE Interface::*)(Args...)> {
    template <const IID& Iid, typename Fonction>
    class Gestionnaire final : public Interface {
    public:
        explicit Gestionnaire(Fonction fonction) : fonction_(std::move(fonction)) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objet) override {
            if (!objet) return E_POINTER;
            if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, Iid)) {
                *objet = static_cast<Interface*>(this);
                AddRef();
                return S_OK;
            }
            *objet = nullptr;
            return E_NOINTERFACE;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
        ULONG STDMETHODCALLTYPE Release() override {
            const ULONG reste = --references_;
            if (reste == 0) delete this;
            return reste;
        }
        HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return fonction_(args...); }

    private:
        Fonction fonction_;
        std::atomic<ULONG> references_ = 1;
    };
};

}  // namespace detail

// A handler for one of the SDK's `...Handler` interfaces: `fonction` receives the arguments of its
// Invoke and returns an HRESULT.
template <typename Interface, const IID& Iid, typename Fonction>
PtrCom<Interface> gestionnaire(Fonction fonction) {
    using Signature = detail::SignatureInvoke<decltype(&Interface::Invoke)>;
    using Type = typename Signature::template Gestionnaire<Iid, Fonction>;
    return PtrCom<Interface>::adopter(new Type(std::move(fonction)));
}

// A string the SDK allocated with CoTaskMemAlloc, freed here.
inline std::wstring texteCom(LPWSTR texte) {
    std::wstring resultat = texte ? texte : L"";
    CoTaskMemFree(texte);
    return resultat;
}

}  // namespace korvel
