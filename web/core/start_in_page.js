// In a page the core starts as soon as its script has run, while the page
// is still being laid out; the page's own script takes it up from here.
if (typeof window === 'object' && typeof document === 'object') window.morvelaCore = createMorvelaCore();
