import { useEffect, useState } from 'preact/hooks';
import { disposition, type Disposition } from './disposition';

// The layout of the current window width, following every resize.
export function useDisposition(): Disposition {
  const [valeur, setValeur] = useState(() => disposition(window.innerWidth));
  useEffect(() => {
    const suivre = () => {
      setValeur(disposition(window.innerWidth));
    };
    window.addEventListener('resize', suivre);
    return () => {
      window.removeEventListener('resize', suivre);
    };
  }, []);
  return valeur;
}
