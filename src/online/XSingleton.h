#pragma once
// A singleton by construction: the object made last is the instance until it is destroyed.
// Whoever owns the object decides its lifetime; GetInstance() is null before and after.
// The base pointer is kept (the derived part does not exist yet while this constructor
// runs) and cast when asked for.
template <class T>
class XSingleton {
public:
    XSingleton() { ms_pInstance = this; }
    virtual ~XSingleton() {
        if (ms_pInstance == this) ms_pInstance = nullptr;
    }
    XSingleton(const XSingleton&) = delete;
    XSingleton& operator=(const XSingleton&) = delete;

    static T* GetInstance() { return static_cast<T*>(ms_pInstance); }

    static XSingleton* ms_pInstance;
};

template <class T>
XSingleton<T>* XSingleton<T>::ms_pInstance = nullptr;
