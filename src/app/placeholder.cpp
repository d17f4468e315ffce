// Keeps the library non-empty until its first file lands; remove it then.
namespace zefr {}
